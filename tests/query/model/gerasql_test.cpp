// The complete statement: golden texts of the assembly rules.
#include "db/query.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/support/consultafixture.h"
#include "text/exception.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Builds the runs of trailing blanks that end several golden statements, keeping the expected
// strings readable.
std::string brancos(int n) {
    return std::string(n, ' ');
}

class GeraSqlTeste : public ConsultaFixture {};

TEST_F(GeraSqlTeste, ExemploComOFiltroEntreParenteses) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.VALOR"};
    def.mmFiltro = " NOTA.VALOR  > 100 ";
    def.lbClassificados = {"NOTA.NUMNOTA"};
    def.cbUpper = true;
    QStringList tabelas;
    // The Part's example reads "WHERE  NOTA.VALOR   > 100   and": here
    // the filter always goes in parentheses.
    EXPECT_EQ(GeraSql(def, &tabelas).toStdString(),
              "SELECT NOTA.NUMNOTA ,  NOTA.VALOR  FROM NOTA  WHERE  (  NOTA.VALOR   > 100  )   and "
              "NOTA.codEmpresa = 1      ORDER BY NOTA.NUMNOTA ");
    EXPECT_EQ(tabelas, QStringList{"NOTA"});
    // The global list receives "NOTA" once per place the name is recorded while assembling, four
    // entries in all. Duplicates are kept, unlike the per-call list, which holds the table once.
    EXPECT_EQ(ListaTabelasConsulta, (QStringList{"NOTA", "NOTA", "NOTA", "NOTA"}));
}

TEST_F(GeraSqlTeste, ConcatenaAsPecasComoNoExemplo) {
    // The golden text fixes the exact blanks that ConcatenaSql leaves between the select, from,
    // where, group and order pieces. Any change in spacing breaks every byte-for-byte comparison
    // in this file.
    EXPECT_EQ(ConcatenaSql("SELECT NOTA.NUMNOTA ,  NOTA.VALOR   ", " FROM NOTA",
                           " WHERE  NOTA.VALOR   > 100   and NOTA.codEmpresa = 1 ", " ",
                           "ORDER BY NOTA.NUMNOTA")
                  .toStdString(),
              "SELECT NOTA.NUMNOTA ,  NOTA.VALOR  FROM NOTA  WHERE  NOTA.VALOR   > 100   and "
              "NOTA.codEmpresa = 1      ORDER BY NOTA.NUMNOTA ");
}

TEST_F(GeraSqlTeste, VisaoSemCodEmpresaNaoTemTermoNemWhere) {
    def.lbUtilizadosCampos = {"CLIENTE.NOME"};
    // A view without a company column gets no company term, so the statement has no WHERE at all,
    // only the trailing blanks.
    EXPECT_EQ(GeraSql(def).toStdString(), "SELECT CLIENTE.NOME  FROM CLIENTE" + brancos(9));
}

TEST_F(GeraSqlTeste, JuncaoExternaSemFiltroLevaMaisNaEmpresaDoLadoExterno) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO"};
    def.lbRelacionamentos = {"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)"};
    // A filter of blanks only counts as no filter, so no parenthesised group appears. The outer
    // side's company term also gets "(+)", so notes without items are not dropped. The per-call
    // list holds each table once, in FROM order.
    def.mmFiltro = "   "; // blanks only: no filter
    QStringList tabelas;
    EXPECT_EQ(
        GeraSql(def, &tabelas).toStdString(),
        "SELECT NOTA.NUMNOTA ,  ITEMNOTA.DESCRICAO  FROM NOTA, ITEMNOTA  WHERE  NOTA.NUMNOTA  =  "
        "ITEMNOTA.NUMNOTA (  +  )  and NOTA.codEmpresa = 1 and ITEMNOTA.codEmpresa(+) = 1" +
            brancos(8));
    EXPECT_EQ(tabelas, (QStringList{"NOTA", "ITEMNOTA"}));
}

TEST_F(GeraSqlTeste, FiltroComJuncaoDistintasEDescendenteUmaVez) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO"};
    // rgClassificacao = 1 marks only the last ordered column DESC. DISTINCT follows SELECT, and
    // the filter group comes before the join and the company terms.
    def.chkDistinct = true;
    def.cbUpper = true;
    def.mmFiltro = " NOTA.VALOR  > 100 ";
    def.lbRelacionamentos = {"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA"};
    def.lbClassificados = {"NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO"};
    def.rgClassificacao = 1;
    EXPECT_EQ(
        GeraSql(def).toStdString(),
        "SELECT DISTINCT NOTA.NUMNOTA ,  ITEMNOTA.DESCRICAO  FROM NOTA, ITEMNOTA  WHERE  (  "
        "NOTA.VALOR   > 100  )  and  NOTA.NUMNOTA  =  ITEMNOTA.NUMNOTA and NOTA.codEmpresa = 1 "
        "and ITEMNOTA.codEmpresa = 1      ORDER BY NOTA.NUMNOTA ,  ITEMNOTA.DESCRICAO DESC  ");
}

TEST_F(GeraSqlTeste, AgrupadoPorMesComColunasCalculadas) {
    // lbTotalizados becomes the GROUP BY list. Each computed column gets "As" with an alias made
    // from its title, so "SUM(NOTA.VALOR)" is written out as SUMNOTAVALOR.
    def.lbUtilizadosCampos = {"trunc(NOTA.DATA,'month')", "SUM(NOTA.VALOR)"};
    def.lbTotalizados = {"trunc(NOTA.DATA,'month')"};
    def.cbUpper = true;
    ListaCampoAvancado = {{"trunc(NOTA.DATA,'month')", 0, "Mês"},
                          {"SUM(NOTA.VALOR)", 0, "SUM(NOTA.VALOR)"}};
    EXPECT_EQ(
        GeraSql(def).toStdString(),
        "SELECT trunc ( NOTA.DATA , 'month' )  As Mês ,  SUM ( NOTA.VALOR )  As SUMNOTAVALOR  "
        "FROM NOTA  WHERE NOTA.codEmpresa = 1   GROUP BY trunc ( NOTA.DATA , 'month' )" +
            brancos(5));
}

TEST_F(GeraSqlTeste, CondicaoDeGrupoNaoPassaPorUpper) {
    def.lbUtilizadosCampos = {"NOTA.SITUACAO"};
    def.lbTotalizados = {"NOTA.SITUACAO"};
    // cbUpper is left unset, which would upper-case the filter. The group condition still compares
    // 'x' without UPPER.
    def.mmTotAvancado = " NOTA.SITUACAO = \"x\" ";
    EXPECT_TRUE(GeraSql(def).contains("GROUP BY NOTA.SITUACAO HAVING  NOTA.SITUACAO  =  'x' "));
}

TEST_F(GeraSqlTeste, FiltroSemCaixaMarcadaComparaEmMaiusculas) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
    // cbUpper is left unset here, so both the column and the quoted value are wrapped in UPPER.
    def.mmFiltro = " NOTA.OBSERVACAO =  \"abc\" ";
    EXPECT_THAT(GeraSql(def).toStdString(),
                ::testing::HasSubstr("WHERE  (   UPPER ( NOTA.OBSERVACAO )   =   UPPER (  'abc' ) "
                                     "  )   and NOTA.codEmpresa = 1"));
}

TEST_F(GeraSqlTeste, ColunaCalculadaRepetidaSaiUmaVez) {
    // Two titles are listed for the same expression, but it is used once. The first title,
    // "Total", is taken, and the expression appears only once in the statement.
    def.lbUtilizadosCampos = {"SUM(NOTA.VALOR)"};
    ListaCampoAvancado = {{"SUM(NOTA.VALOR)", 0, "Total"}, {"SUM(NOTA.VALOR)", 0, "Soma"}};
    const QString sql = GeraSql(def);
    EXPECT_EQ(sql.count("SUM"), 1);
    EXPECT_TRUE(sql.startsWith("SELECT SUM ( NOTA.VALOR )  As Total  FROM NOTA"))
        << sql.toStdString();
}

TEST_F(GeraSqlTeste, ColunaCalculadaUsadaDuasVezesGuardaCadaTitulo) {
    // With the same expression used twice, each use takes the next title in list order: "Total",
    // then "Soma".
    def.lbUtilizadosCampos = {"SUM(NOTA.VALOR)", "NOTA.NUMNOTA", "SUM(NOTA.VALOR)"};
    ListaCampoAvancado = {{"SUM(NOTA.VALOR)", 0, "Total"}, {"SUM(NOTA.VALOR)", 0, "Soma"}};
    const QString sql = GeraSql(def);
    EXPECT_TRUE(sql.startsWith("SELECT SUM ( NOTA.VALOR )  As Total ,  NOTA.NUMNOTA ,  SUM ( "
                               "NOTA.VALOR )  As Soma  FROM NOTA"))
        << sql.toStdString();
}

TEST_F(GeraSqlTeste, NumeroEntreAspasContraColunaNumericaSaiSemAspas) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
    // Under both cbUpper settings, the quoted "12.5" against the numeric VALOR loses its quotes,
    // and "1,5" becomes 1.5.
    for (bool upper : {true, false}) {
        def.cbUpper = upper;
        def.mmFiltro = " NOTA.VALOR > \"12.5\" E NOTA.PESO >= 1,5 ";
        const QString sql = GeraSql(def);
        EXPECT_TRUE(sql.contains("NOTA.VALOR  > 12.5  and  NOTA.PESO  >=  1.5"))
            << sql.toStdString();
    }
}

// Every place a user types a figure (a computed column, the filter, the
// group condition) and every operator before it: "1,5" is one number, and
// the statement gives what sqlite3 gives for the same figures.
TEST_F(GeraSqlTeste, FiguraComVirgulaEmCadaLugarEAposCadaOperador) {
    // One place where a user types a figure: its operator texts, how to put one into def, and the
    // equivalent sqlite3 statement with %1 for the operator part.
    struct Lugar {
        const char* nome;
        QStringList operadores;
        std::function<void(const QString&)> define; // the pseudo-text's operator part
        const char* nativo;                         // sqlite3's statement, %1 the operator part
    };
    const QStringList aritmeticos{"* 1,5", "/ 1,5", "+ 1,5", "- 1,5", "*1,5"};
    const QStringList comparacoes{"= 1,5",
                                  "<> 1,5",
                                  "> 1,5",
                                  "< 1,5",
                                  ">= 1,5",
                                  "<= 1,5",
                                  "BETWEEN 1,5 E 10,5",
                                  "BETWEEN 1,5 AND 2,5"};
    // Turns the pseudo-text into sqlite3's form: every comma becomes a dot and " E " becomes " and
    // ". For example, "BETWEEN 1,5 E 10,5" becomes "BETWEEN 1.5 and 10.5", while "BETWEEN 1,5 AND
    // 2,5" only has its commas changed.
    auto nativo = [](QString op) { return op.replace(",", ".").replace(" E ", " and "); };
    // The native statements divide by 100.0 because sqlite3 truncates integer division. Without
    // the ".0", VALOR / 100 would lose its fraction and the reference rows would differ.
    const Lugar lugares[] = {
        {"coluna calculada", aritmeticos,
         [this](const QString& op) {
             def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "NOTA.VALOR " + op};
             ListaCampoAvancado = {{"NOTA.VALOR " + op, 0, "Calculada"}};
             def.lbClassificados = {"NOTA.NUMNOTA"};
         },
         "select NUMNOTA, VALOR %1 from NOTAFISCAL where CODEMPRESA = 1 order by NUMNOTA"},
        {"filtro", comparacoes + QStringList{"* 1,5 > 1,5", "/ 2,5 * 1,5 < 0,5"},
         [this](const QString& op) {
             def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
             def.mmFiltro = "NOTA.VALOR / 100 " + op;
             def.lbClassificados = {"NOTA.NUMNOTA"};
         },
         "select NUMNOTA from NOTAFISCAL where CODEMPRESA = 1 and VALOR / 100.0 %1 order by "
         "NUMNOTA"},
        {"condição de grupo", comparacoes,
         [this](const QString& op) {
             def.lbUtilizadosCampos = {"NOTA.CODCLIENTE"};
             def.lbTotalizados = {"NOTA.CODCLIENTE"};
             def.mmTotAvancado = "SUM(NOTA.VALOR) / 100 " + op;
             def.lbClassificados = {"NOTA.CODCLIENTE"};
         },
         "select CODCLIENTE from NOTAFISCAL where CODEMPRESA = 1 group by CODCLIENTE "
         "having sum(VALOR) / 100.0 %1 order by CODCLIENTE"},
    };
    for (const Lugar& lugar : lugares)
        for (const QString& op : lugar.operadores) {
            SCOPED_TRACE(std::string(lugar.nome) + ": " + op.toStdString());
            // def and the global ListaCampoAvancado are reset on every pass, so settings from the
            // previous place or operator do not leak into the next statement.
            def = {};
            def.cbUpper = true;
            ListaCampoAvancado.clear();
            lugar.define(op);
            const QString sql = GeraSql(def);
            const QList<QVariantList> esperadas =
                db.select(QString::fromLatin1(lugar.nativo).arg(nativo(op)));
            // An empty reference result would make the row loop check nothing, so the test stops
            // here instead.
            ASSERT_FALSE(esperadas.isEmpty());
            kovrel::db::Query q(&db.connection());
            AbreConsulta(q, sql);
            ASSERT_EQ(q.fieldCount(), esperadas[0].size()) << sql.toStdString();
            qsizetype linha = 0;
            // Rows are compared in order, every cell numerically within 1e-9. The final count
            // check catches a generated result that is shorter than the reference.
            for (q.first(); !q.eof(); q.next(), ++linha) {
                ASSERT_LT(linha, esperadas.size()) << sql.toStdString();
                for (int i = 0; i < q.fieldCount(); ++i)
                    EXPECT_NEAR(q.field(i)->value().toDouble(), esperadas[linha][i].toDouble(),
                                1e-9)
                        << sql.toStdString();
            }
            EXPECT_EQ(linha, esperadas.size()) << sql.toStdString();
        }
}

// Only the dictionary's views are looked up: any other component of the
// data module, a query or a procedure, is message 26 and is never opened.
TEST_F(GeraSqlTeste, ComponenteQueNaoEVisaoEMensagem26) {
    // Both names are data-module components that are not views. Each must show message 26 once and
    // abort. The dialog log is cleared per name so the count of 1 applies to that name alone.
    for (const char* nome : {"qConsulta", "spAchaTipoCampo"}) {
        SCOPED_TRACE(nome);
        dialogos.clear();
        def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
        def.mmFiltro = QString::fromUtf8(nome) + ".XTIPO = 1 ";
        EXPECT_THROW(GeraSql(def), kovrel::EAbort);
        ASSERT_EQ(dialogos.shown().size(), 1);
        EXPECT_EQ(dialogos.shown()[0].text,
                  "O componente responsável pela visão " + QString::fromUtf8(nome) +
                      " não existe, entre em contato com o suporte Rulo.");
    }
}

TEST_F(GeraSqlTeste, NivelDeSigiloComContatosEmQualquerPosicao) {
    // Contacts always get the level term after the company term, whatever position the table takes
    // in FROM. On the outer side both terms carry "(+)".
    def.lbUtilizadosCampos = {"CONTATOSREALIZADOS.ASSUNTO"};
    EXPECT_EQ(GeraSql(def).toStdString(),
              "SELECT CONTATOSREALIZADOS.ASSUNTO  FROM CONTATOSREALIZADOS  WHERE "
              "CONTATOSREALIZADOS.codEmpresa = 1 and ContatosRealizados.CodNivel >= 5" +
                  brancos(8));

    def.lbUtilizadosCampos = {"CLIENTE.NOME", "CONTATOSREALIZADOS.ASSUNTO"};
    def.lbRelacionamentos = {"CONTATOSREALIZADOS.CODCLIENTE = CLIENTE.CODCLIENTE"};
    EXPECT_EQ(
        GeraSql(def).toStdString(),
        "SELECT CLIENTE.NOME ,  CONTATOSREALIZADOS.ASSUNTO  FROM CLIENTE, CONTATOSREALIZADOS  "
        "WHERE  CONTATOSREALIZADOS.CODCLIENTE  =  CLIENTE.CODCLIENTE and "
        "CONTATOSREALIZADOS.codEmpresa = 1 and ContatosRealizados.CodNivel >= 5" +
            brancos(8));

    def.lbRelacionamentos = {"CLIENTE.CODCLIENTE = CONTATOSREALIZADOS.CODCLIENTE(+)"};
    EXPECT_TRUE(GeraSql(def).contains("and CONTATOSREALIZADOS.codEmpresa(+) = 1 and "
                                      "ContatosRealizados.CodNivel(+) >= 5"));
}

TEST_F(GeraSqlTeste, TabelaSemComponenteMostraMensagem26EAborta) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
    // USUARIO has no component, so generating shows a single dialog with message 26 and the
    // application caption, then throws EAbort.
    def.mmFiltro = " USUARIO.CODNIVEL > 0 ";
    EXPECT_THROW(GeraSql(def), kovrel::EAbort);
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].caption, "FenkWin");
    EXPECT_EQ(dialogos.shown()[0].text,
              "O componente responsável pela visão USUARIO não existe, entre em contato com o "
              "suporte Rulo.");
}

// One case for TabelaComOuterJoin: the table asked about, the junction text, and whether that
// table is expected on the outer side.
struct CasoOuter {
    const char* tabela;
    const char* juncao;
    bool externa;
};

class TabelaComOuterJoinTabela : public ::testing::TestWithParam<CasoOuter> {};

TEST_P(TabelaComOuterJoinTabela, SoNoLadoExternoENomeInteiro) {
    // The first junction in the list is a plain join of other tables, so the answer depends only
    // on the second. Per the cases, the result is true only when the table is named, in any case,
    // on the right of "=" with "(+)".
    EXPECT_EQ(TabelaComOuterJoin(GetParam().tabela,
                                 {"CLIENTE.X = CONTATOSREALIZADOS.X", GetParam().juncao}),
              GetParam().externa);
}

INSTANTIATE_TEST_SUITE_P(
    Juncoes, TabelaComOuterJoinTabela,
    ::testing::Values(CasoOuter{"ITEMNOTA", "NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)", true},
                      CasoOuter{"itemnota", "nota.numnota = itemnota.numnota(+)", true},
                      CasoOuter{"NOTA", "NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)", false},
                      CasoOuter{"NOTA", "ITEMNOTA.NUMNOTA = NOTA.NUMNOTA(+)", true},
                      CasoOuter{"ITEMNOTA", "NOTA.NUMNOTA = ITEMNOTA.NUMNOTA", false},
                      // "(+)" before the "=" is not the right-hand side.
                      CasoOuter{"ITEMNOTA", "ITEMNOTA.NUMNOTA(+) = NOTA.NUMNOTA", false}));

// One AliasDaColuna case: the title typed by the user, the column's position, and the alias
// expected.
struct CasoAlias {
    const char* titulo;
    int posicao;
    const char* alias;
};

class AliasDaColunaTabela : public ::testing::TestWithParam<CasoAlias> {};

TEST_P(AliasDaColunaTabela, ValidoOuFeitoDoTitulo) {
    EXPECT_EQ(AliasDaColuna(QString::fromUtf8(GetParam().titulo), GetParam().posicao),
              QString::fromUtf8(GetParam().alias));
}

// Per the cases, a valid title is kept as it is, accents included. Otherwise the characters that
// are not letters, digits or "_" are removed. A keyword, a title starting with a digit, or an
// empty title falls back to CAMPO plus the position. A long title is cut to 30 characters.
INSTANTIATE_TEST_SUITE_P(
    Titulos, AliasDaColunaTabela,
    ::testing::Values(
        CasoAlias{"Total", 1, "Total"}, CasoAlias{"Mês", 1, "Mês"},
        CasoAlias{"Valor_2", 1, "Valor_2"}, CasoAlias{"SUM(NOTA.VALOR)", 1, "SUMNOTAVALOR"},
        CasoAlias{"Valor Total", 1, "ValorTotal"}, CasoAlias{"x\" FROM NOTA --", 1, "xFROMNOTA"},
        CasoAlias{"E", 3, "CAMPO3"}, CasoAlias{"from", 2, "CAMPO2"}, CasoAlias{"123", 2, "CAMPO2"},
        CasoAlias{"", 1, "CAMPO1"},
        CasoAlias{"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}));

} // namespace
