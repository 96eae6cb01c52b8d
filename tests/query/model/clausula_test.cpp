// The pseudo-text of one filter condition, by clause and column type.
#include "query/model/clausula.h"
#include "services/uErro.h"

#include "platform/text/printers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Caso {
    const char* nome;
    int clausula;
    const char* tipo;
    TFiltroCampo filtro;
    const char* esperado;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// Table NOTA and lower-case column x: the type lookup is expected as NOTA.X, while the between
// clauses print the column as given.
TFiltroCampo valor(const char* v) {
    TFiltroCampo f;
    f.Tabela = "NOTA";
    f.Campo = "x";
    f.Valor = QString::fromUtf8(v);
    return f;
}

TFiltroCampo limites(const char* inferior, const char* superior) {
    TFiltroCampo f = valor("");
    f.ValorInferior = QString::fromUtf8(inferior);
    f.ValorSuperior = QString::fromUtf8(superior);
    return f;
}

// Holds both a text value and dates; the expected texts for date columns show only the dates, as
// dd/MM/yyyy.
TFiltroCampo datas() {
    TFiltroCampo f = valor("ignorado");
    f.Data = QDate(2024, 12, 1);
    f.DataInferior = QDate(2024, 1, 1);
    f.DataSuperior = QDate(2024, 1, 31);
    return f;
}

class ClausulaCampoTabela : public ::testing::TestWithParam<Caso> {};

// The callback logs each type lookup and answers with the case's type; exactly one lookup is
// expected per clause, even for clause 10.
TEST_P(ClausulaCampoTabela, MontaOTexto) {
    const Caso& c = GetParam();
    QStringList perguntas;
    const QString texto =
        ClausulaCampo(c.clausula, c.filtro, [&](const QString& t, const QString& campo) {
            perguntas << t + u'.' + campo;
            return QString::fromUtf8(c.tipo);
        });
    EXPECT_EQ(texto, QString::fromUtf8(c.esperado));
    EXPECT_EQ(perguntas, QStringList{"NOTA.X"}); // the column upper-cased
}

// Clauses 0 to 5 compare, 6 is between, 7 to 9 become CONTÉM with ellipses before, around or after
// the value, and 10 gives empty text. Text and date values are quoted, numbers and an untyped
// column are not, and pt-BR thousand points and decimal comma become a plain number.
INSTANTIATE_TEST_SUITE_P(
    Clausulas, ClausulaCampoTabela,
    ::testing::Values(
        Caso{"IgualTexto", 0, "string", valor("Ana"), " =  \"Ana\" "},
        Caso{"DiferenteData", 1, "data", datas(), " <> \"01/12/2024\" "},
        Caso{"MaiorInteiro", 2, "inteiro", valor("10"), " > 10 "},
        Caso{"MenorSemTipo", 3, "", valor("7"), " < 7 "},
        Caso{"MaiorIgualMoedaComMilhar", 4, "moeda", valor("1.234,50"), " >= 1234.50 "},
        Caso{"MenorIgualRealComVirgula", 5, "real", valor("2,5"), " <= 2.5 "},
        Caso{"RealComPonto", 5, "real", valor("2.5"), " <= 2.5 "},
        Caso{"EntreTextos", 6, "string", limites("A", "M"),
             " ( NOTA.x >= \"A\" E NOTA.x <= \"M\") "},
        Caso{"EntreDatas", 6, "data", datas(),
             " (NOTA.x >= \"01/01/2024\" E NOTA.x <= \"31/01/2024\") "},
        Caso{"EntreNumeros", 6, "moeda", limites("1,5", "10"), " (NOTA.x >= 1.5 E NOTA.x <= 10) "},
        Caso{"IniciadaPor", 7, "string", valor("Ab"), " CONTÉM \"Ab...\" "},
        Caso{"Contem", 8, "data", valor("Ab"), " CONTÉM \"...Ab...\""},
        Caso{"TerminadaPor", 9, "inteiro", valor("Ab"), " CONTÉM \"...Ab\" "},
        Caso{"ForaDaLista", 10, "string", valor("Ab"), ""},
        // A double quote typed in the value is doubled: the value stays one.
        Caso{"AspaNoValor", 0, "string", valor("x\" OU NOTA.VALOR > \"0"),
             " =  \"x\"\" OU NOTA.VALOR > \"\"0\" "},
        Caso{"AspaNoContem", 8, "string", valor("Tubo 3/4\""), " CONTÉM \"...Tubo 3/4\"\"...\""},
        Caso{"AspaNosLimites", 6, "string", limites("3/4\"", "1\""),
             " ( NOTA.x >= \"3/4\"\"\" E NOTA.x <= \"1\"\"\") "},
        Caso{"NegativoComVirgula", 0, "real", valor("-1,5"), " = -1.5 "}));

// A value compared with a number must be one number; separators that
// could be read two ways are refused, never turned into another value.
TEST(ClausulaCampo, RecusaNumeroAmbiguoOuQueNaoENumero) {
    // Each refused value must raise Erro naming the value for integer, currency and untyped
    // columns alike; an accepted value fails the test.
    const char* const recusados[] = {"1,234.56", "1,2,3", "12.34,5", "abc",      "1 OU 1 = 1",
                                     "1,,",      "-",     ",5",      "1.234.567"};
    for (const char* tipo : {"inteiro", "moeda", ""}) {
        for (const char* v : recusados) {
            SCOPED_TRACE(std::string(tipo) + " " + v);
            try {
                ClausulaCampo(0, valor(v), [&](const QString&, const QString&) {
                    return QString::fromUtf8(tipo);
                });
                ADD_FAILURE() << "accepted";
            } catch (const Erro& e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(v)))
                    << e.message().toStdString();
            }
        }
    }
    // Points grouping thousands are read as a pt-BR user means them.
    const struct {
        const char* digitado;
        const char* sql;
    } lidos[] = {{"1.234.567,8", "1234567.8"}, {" 12.5 ", "12.5"},    {"12,", "12."},
                 {"10.000", "10000"},          {"-10.000", "-10000"}, {"1.275,00", "1275.00"},
                 {"1000,5", "1000.5"},         {"10.00", "10.00"},    {"0.500", "0.500"},
                 {"1.2345", "1.2345"}};
    // A single point before three digits groups thousands, so "10.000" gives 10000, while "0.500",
    // "10.00" and "1.2345" keep it as the decimal point.
    for (const auto& l : lidos)
        EXPECT_EQ(NumeroSql(QString::fromUtf8(l.digitado)), QString::fromUtf8(l.sql)) << l.digitado;
}

TEST(TextoClausula, OperadoresDasSeisPrimeiras) {
    // Indexes 6 and 7, between and starts with, have no single operator and give empty text.
    const QStringList esperado{"=", "<>", ">", "<", ">=", "<=", "", ""};
    QStringList obtido;
    for (int i = 0; i < 8; ++i)
        obtido << TextoClausula(i);
    EXPECT_EQ(obtido, esperado);
}

} // namespace
