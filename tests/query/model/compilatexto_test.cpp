// The pseudo-text compiler, character rule by character rule.
#include "query/model/compilatexto.h"
#include "query/model/listas.h"

#include "platform/text/printers.h"
#include "services/uErro.h"

#include <gtest/gtest.h>

namespace {

// One row of the rule table: the name gtest prints, the pseudo-text fed to CompilaTexto, the exact
// SQL expected back, and the table names the call is expected to append to the caller's list.
struct Caso {
    const char* nome;
    const char* texto;
    const char* sql;
    QStringList tabelas;
};

// gtest finds this overload for Caso and labels each instantiated case by its nome instead of
// dumping the struct's bytes, so a failure reads as, for example,
// "Regras/CompilaTextoTabela.CompilaComoARegra/Contem".
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class CompilaTextoTabela : public ::testing::TestWithParam<Caso> {};

TEST_P(CompilaTextoTabela, CompilaComoARegra) {
    // Seeding the list with "ANTES" shows that CompilaTexto appends to the caller's list rather
    // than replacing it.
    QStringList tabelas{"ANTES"};
    EXPECT_EQ(CompilaTexto(QString::fromUtf8(GetParam().texto), tabelas),
              QString::fromUtf8(GetParam().sql));
    // The comparison is ordered and keeps duplicates, so each recorded name counts. "Repetidas"
    // expects {"ANTES", "A", "A"}: one entry per "A." met, with no merging.
    EXPECT_EQ(tabelas, QStringList{"ANTES"} + GetParam().tabelas);
}

// The expected outputs fix the spacing byte for byte, including where blanks are doubled or
// dropped. The table column shows which dotted names count as tables. "T_1.X" and "AB.CD.E" record
// "T_1" and "AB". "1A.YZ", "3.5" and "A.B.C" record nothing.
INSTANTIATE_TEST_SUITE_P(
    Regras, CompilaTextoTabela,
    ::testing::Values(
        // Keywords between blanks; the blank after E, OU, NÃO and VAZIO is
        // copied, the one after CONTÉM is not.
        Caso{"E", " a E b ", " a  and  b ", {}}, Caso{"EMinusculo", " a e b ", " a  and  b ", {}},
        Caso{"OU", " a OU b ", " a  or  b ", {}},
        Caso{"NAO", " a E NÃO b ", " a  and   not  b ", {}},
        Caso{"NaoMinusculoNaoReconhecido", " a E não b ", " a  and  não b ", {}},
        Caso{"NaoNoInicioNaoReconhecido", " NÃO b ", " NÃO b ", {}},
        Caso{"SemBrancoDepois", " a E", " a E", {}},
        Caso{"Contem", " A.X CONTÉM \"...ab...\" ", " A.X  like '%ab%' ", {"A"}},
        Caso{"IgualVazio", " A.X = vazio ", " A.X  is   null  ", {"A"}},
        Caso{"DiferenteVazio", " A.X <> VAZIO ", " A.X   is not   null  ", {"A"}},
        // Operators.
        Caso{"Igual", " A.X = 5 ", " A.X  =  5 ", {"A"}},
        Caso{"Diferente", " A.X <> 5 ", " A.X  <>  5 ", {"A"}},
        Caso{"Maior", " A.X > 5 ", " A.X  > 5 ", {"A"}},
        Caso{"Menor", " A.X < 5 ", " A.X  < 5 ", {"A"}},
        Caso{"MaiorIgual", " A.X >= 5 ", " A.X  >=  5 ", {"A"}},
        Caso{"MenorIgual", " A.X <= 5 ", " A.X  <=  5 ", {"A"}},
        Caso{"IgualNoInicioCai", "= 5", " 5", {}},
        Caso{"Simbolos", "(A.X+1)*2-f(a,b)", " ( A.X + 1 ) *2-f ( a , b ) ", {"A"}},
        Caso{"BarraNoFim", " A.X / 2 ", " A.X  /  2 ", {"A"}},
        Caso{"BarraNoMeio", " A.X/100000 ", " A.X/100000 ", {"A"}},
        // Quoted values.
        Caso{"Data", " A.D = \"01/12/2024\" ", " A.D  =  '01-dec-2024' ", {"A"}},
        Caso{"DataMesInvalido", " A.D = \"31/13/2024\" ", " A.D  =  '31--2024' ", {"A"}},
        Caso{"AspaSimplesDobrada", " A.N = \"D'Ávila\" ", " A.N  =  'D''Ávila' ", {"A"}},
        Caso{"PalavrasEntreAspasFicam",
             " A.N = \"Pão E Leite OU Mel\" ",
             " A.N  =  'Pão E Leite OU Mel' ",
             {"A"}},
        Caso{"SimbolosEntreAspasFicam",
             " A.N = \"a(b)=c/d,e.fg\" ",
             " A.N  =  'a(b)=c/d,e.fg' ",
             {"A"}},
        Caso{"Iniciada", "\"ab...\"", "'ab%'", {}}, Caso{"Terminada", "\"...ab\"", "'%ab'", {}},
        Caso{"AspasSemFim", " A.N = \"ab", " A.N  =  'ab", {"A"}},
        // The "." that ends a table name.
        Caso{"Decimal", " A.V > 3.5", " A.V  > 3.5", {"A"}},
        Caso{"NomesComDigitoESublinhado", "T_1.X + 1A.YZ", "T_1.X  +  1A.YZ", {"T_1"}},
        Caso{"PontoSeguidoDePonto", "A.B.C", "A.B.C", {}},
        Caso{"PontoComUmSoDepois", "AB.CD.E", "AB.CD.E", {"AB"}},
        Caso{"Repetidas", "A.X, A.YZ", "A.X ,  A.YZ", {"A", "A"}},
        Caso{"QuebraDeLinha", " A.X = 1\r\n", " A.X  =  1\r\n", {"A"}},
        // A decimal comma after an operator keeps the number whole.
        Caso{"VirgulaDecimal", " A.P >= 1,5 ", " A.P  >=  1.5 ", {"A"}},
        Caso{"MilharEVirgula", " A.P > 1.234,5", " A.P  > 1234.5", {"A"}},
        Caso{"VirgulaDecimalNegativa",
             " A.P > -0,25 E A.Q = 2",
             " A.P  > -0.25  and  A.Q  =  2",
             {"A", "A"}},
        Caso{"VirgulaEntreArgumentos", "f(A.X,1,2)", "f ( A.X , 1 , 2 ) ", {"A"}},
        // After every operator and in a BETWEEN's two ends, too; in an
        // argument list (a "(" right after a name) the comma separates.
        Caso{"VirgulaAposVezes", " A.P * 1,5 ", " A.P * 1.5 ", {"A"}},
        Caso{"VirgulaAposBarra", " A.P / 2,5 As T", " A.P / 2.5 As T", {"A"}},
        Caso{"VirgulaAposBarraCurta", " A.P / 2,5 ", " A.P  /  2.5 ", {"A"}},
        Caso{"VirgulaSemBrancos", "A.P*1,5-0,25", "A.P*1.5-0.25", {"A"}},
        Caso{"VirgulaAposMenor", " A.P * 1,5 < 2,5 ", " A.P * 1.5  < 2.5 ", {"A"}},
        Caso{"Entre", " A.P BETWEEN 1,5 E 2,5 ", " A.P BETWEEN 1.5  and  2.5 ", {"A"}},
        Caso{
            "EntreComAnd", " A.P not between 1,5 and -2,5", " A.P not between 1.5 and -2.5", {"A"}},
        Caso{"EntreParentesesDeGrupo", "(A.P + 1) * 1,5", " ( A.P  +  1 )  * 1.5", {"A"}},
        Caso{"VirgulaEmArgumentos", "ROUND(A.P / 100,2)", "ROUND ( A.P / 100 , 2 ) ", {"A"}},
        Caso{"VirgulaEmArgumentosAposMais", "f(A.X+1,5)", "f ( A.X + 1 , 5 ) ", {"A"}},
        Caso{"PontoEmArgumentos",
             "ROUND(A.P * 1.234,5, 2)",
             "ROUND ( A.P * 1234 , 5 ,  2 ) ",
             {"A"}},
        Caso{"ListaIn", " A.P IN (1,5)", " A.P IN  ( 1 , 5 ) ", {"A"}},
        Caso{"ChamadaDentroDeGrupo", "(f(A.X) * 1,5)", " ( f ( A.X )  * 1.5 ) ", {"A"}},
        Caso{"ParenteseDoWhereAgrupa",
             " WHERE (A.P * 1,5 > 2)",
             " WHERE  ( A.P * 1.5  > 2 ) ",
             {"A"}},
        Caso{"ParenteseAposPalavraChaveAgrupa",
             " a E NÃO (A.P / 2,5 < 1)",
             " a  and   not   ( A.P / 2.5  < 1 ) ",
             {"A"}},
        // A figure that begins an operand: first in a computed column, after
        // a "(" that groups, after a keyword, in a CASE.
        Caso{"FiguraNoInicio", "SELECT 1,5 * A.P As T ,   ", "SELECT 1.5 * A.P As T  ,    ", {"A"}},
        Caso{"FiguraAposParenteseDeGrupo", "(1,5 + A.P) / 2", " ( 1.5  +  A.P )   /  2", {"A"}},
        Caso{"FiguraAposE", " A.P > 1 E 2,5 < A.Q ", " A.P  > 1  and  2.5  < A.Q ", {"A", "A"}},
        Caso{"EntreComParenteses",
             " A.P BETWEEN (1,5) E (2,5) ",
             " A.P BETWEEN  ( 1.5 )   and   ( 2.5 )  ",
             {"A"}},
        Caso{"FigurasDoCase",
             " CASE WHEN A.P > 1,5 THEN 2,5 ELSE 0,5 END",
             " CASE WHEN A.P  > 1.5 THEN 2.5 ELSE 0.5 END",
             {"A"}},
        // An aggregate takes one argument: a comma in it is a decimal one.
        Caso{"FiguraNaSoma", "SUM(A.P * 1,5)", "SUM ( A.P * 1.5 ) ", {"A"}},
        // A doubled double quote is one quote of the value.
        Caso{"AspaDobrada", " A.N = \"Tubo 3/4\"\"\" ", " A.N  =  'Tubo 3/4\"' ", {"A"}},
        Caso{"AspaDobradaNaoFechaOValor",
             " A.N = \"x\"\" OU A.V > \"\"0\" ",
             " A.N  =  'x\" OU A.V > \"0' ",
             {"A"}}));

// Each text either mixes "." and "," as separators or repeats a separator, so the figure has no
// single reading. Each must throw Erro rather than yield SQL. The loop builds a fresh list for
// every text, so nothing leaks between cases.
TEST(CompilaTexto, NumeroAmbiguoERecusado) {
    for (const char* texto :
         {" A.P > 1,234.5", " A.P = 1.234.567", " A.P < 1,2,3", " A.P * 1,2,3", " A.P / 1,234.5"}) {
        QStringList tabelas;
        EXPECT_THROW(CompilaTexto(QString::fromUtf8(texto), tabelas), Erro) << texto;
    }
}

// A quoted number compared with a numeric column is written as a number.
TEST(CompilaTexto, NumeroEntreAspasComColunaNumerica) {
    // The type lookup is asked with a table and a column name. Here only a column named VALOR is
    // numeric ("moeda"), and every other column, such as OBS, reads as "string".
    const TBuscaTipoCampo tipos = [](const QString&, const QString& campo) {
        return campo == u"VALOR" ? QStringLiteral("moeda") : QStringLiteral("string");
    };
    // A quoted value loses its quotes only when the column is numeric and the text reads as a
    // number. "1.234,5" becomes 1234.5. "abc" against VALOR stays quoted. "12.5" against OBS stays
    // quoted. A date against VALOR is still rewritten as a date literal.
    struct {
        const char* texto;
        const char* sql;
    } const casos[] = {
        {" NOTA.VALOR > \"12.5\" ", " NOTA.VALOR  > 12.5 "},
        {" NOTA.VALOR > \"1.234,5\" ", " NOTA.VALOR  > 1234.5 "},
        {" NOTA.VALOR = \"abc\" ", " NOTA.VALOR  =  'abc' "},
        {" NOTA.OBS = \"12.5\" ", " NOTA.OBS  =  '12.5' "},
        {" NOTA.VALOR > \"01/12/2024\" ", " NOTA.VALOR  > '01-dec-2024' "},
    };
    for (const auto& c : casos) {
        QStringList tabelas;
        EXPECT_EQ(CompilaTexto(QString::fromUtf8(c.texto), tabelas, tipos),
                  QString::fromUtf8(c.sql));
    }
    QStringList tabelas;
    // Typing the column does not relax the ambiguity rule. "1,234.5" is refused here just as it is
    // when unquoted without a lookup.
    EXPECT_THROW(CompilaTexto(" NOTA.VALOR > \"1,234.5\" ", tabelas, tipos), Erro);
}

TEST(CompilaTexto, AcrescentaAsTabelasAListaDoAssistente) {
    // The overload without a list argument appends to the global ListaTabelasConsulta. The test
    // seeds "X" to show the append and clears the global at the end so later tests start from an
    // empty list.
    ListaTabelasConsulta = QStringList{"X"};
    QString sql;
    CompilaTexto(QStringLiteral("NOTA.VALOR > ITEMNOTA.QUANTIDADE"), sql);
    EXPECT_EQ(sql, QStringLiteral("NOTA.VALOR  > ITEMNOTA.QUANTIDADE"));
    EXPECT_EQ(ListaTabelasConsulta, (QStringList{"X", "NOTA", "ITEMNOTA"}));
    ListaTabelasConsulta.clear();
}

} // namespace
