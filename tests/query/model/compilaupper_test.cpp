// Case-insensitive comparisons of the filter text.
#include "query/model/compilaupper.h"

#include "platform/text/printers.h"
#include <QHash>

#include <gtest/gtest.h>

namespace {

// One CompilaUpper case: the printed name, the filter text before the call, and the text expected
// after the in-place rewrite.
struct Caso {
    const char* nome;
    const char* texto;
    const char* esperado;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// Column types by "TABLE.COLUMN"; any other column is a string.
QString tipo(const QString& tabela, const QString& campo) {
    // The static table is keyed "TABLE.COLUMN". Any key not listed falls back to "string", so
    // tipo("B", "Y") and tipo("A", "X") both answer "string", while tipo("A", "I") answers
    // "inteiro".
    static const QHash<QString, QString> tipos{
        {"A.D", "data"}, {"A.I", "inteiro"}, {"A.R", "real"}, {"A.M", "moeda"}};
    return tipos.value(tabela + u'.' + campo, QStringLiteral("string"));
}

class CompilaUpperTabela : public ::testing::TestWithParam<Caso> {};

TEST_P(CompilaUpperTabela, EnvolveColunaEValor) {
    QString texto = QString::fromUtf8(GetParam().texto);
    // CompilaUpper rewrites texto in place, asking tipo for the type of the column it finds before
    // each quoted value.
    CompilaUpper(texto, tipo);
    EXPECT_EQ(texto, QString::fromUtf8(GetParam().esperado));
}

// Per the cases, wrapping happens after a string column, or after CONTÉM even on a data column. A
// value beginning with a blank is left alone, as is any value with no column before it. A missing
// closing quote still gets the ")" appended.
INSTANTIATE_TEST_SUITE_P(
    Regras, CompilaUpperTabela,
    ::testing::Values(
        // The rule keeps the blank before the inserted " UPPER(": one more
        // than the Part's example shows.
        Caso{"Exemplo", " NOME.X =  \"Ana\" ", "  UPPER(NOME.X) =  UPPER( \"Ana\") "},
        Caso{"ValorComDigito", " A.S =  \"12a\" ", "  UPPER(A.S) =  UPPER( \"12a\") "},
        Caso{"Contem", " A.X CONTÉM \"...ab...\"", "  UPPER(A.X) CONTÉM UPPER( \"...ab...\")"},
        Caso{"ContemEmData", " A.D CONTÉM \"...12...\"",
             "  UPPER(A.D) CONTÉM UPPER( \"...12...\")"},
        Caso{"DuasCondicoes", " A.X =  \"a\" E B.Y =  \"b\" ",
             "  UPPER(A.X) =  UPPER( \"a\") E  UPPER(B.Y) =  UPPER( \"b\") "},
        Caso{"SemAspaDeFechamento", " A.X =  \"ab", "  UPPER(A.X) =  UPPER( \"ab)"},
        Caso{"Data", " A.D = \"01/12/2024\" ", " A.D = \"01/12/2024\" "},
        Caso{"Inteiro", " A.I > \"12\" ", " A.I > \"12\" "},
        Caso{"Real", " A.R > \"1.5\" ", " A.R > \"1.5\" "},
        Caso{"Moeda", " A.M > \"100\" ", " A.M > \"100\" "},
        Caso{"SemColunaAntes", " \"Ana\" = A.X ", " \"Ana\" = A.X "},
        Caso{"ValorQueNaoComecaPorLetra", " A.X =  \" a\" ", " A.X =  \" a\" "},
        Caso{"PontoDentroDeOutroValorNaoEColuna", " \"b.c\" E \"d\" ", " \"b.c\" E \"d\" "}));

TEST(CompilaUpper, PerguntaOTipoDaColunaMaisProxima) {
    // The lambda logs each question in call order. Exactly two are expected, one per quoted value,
    // each naming the column nearest before it, already split at the dot into table and column.
    QStringList perguntas;
    QString texto = QStringLiteral(" NOTA.SITUACAO = \"x\" E ITEMNOTA.DESCRICAO = \"y\" ");
    CompilaUpper(texto, [&](const QString& t, const QString& c) {
        perguntas << t + u'|' + c;
        return QStringLiteral("string");
    });
    EXPECT_EQ(perguntas, (QStringList{"NOTA|SITUACAO", "ITEMNOTA|DESCRICAO"}));
}

} // namespace
