// Generated statements run on the fixture and return Oracle's rows; what
// a user types never reaches another company's rows, contacts above the
// level, or views outside the user's menu.
#include "db/common/errors.h"
#include "db/query.h"
#include "query/model/clausula.h"
#include "query/model/execucao.h"
#include "query/model/gerasql.h"
#include "query/support/consultafixture.h"
#include "text/exception.h"

#include <gtest/gtest.h>

namespace {

using Linhas = QList<QStringList>;
// Used in expected rows for a cell with no value, such as the item description of a note that has
// no items.
const QString nulo = QStringLiteral("<null>");

// Fills only table, column and the UTF-8 value. Date bounds and other fields keep their defaults,
// and callers set them afterwards when needed.
TFiltroCampo filtro(const char* tabela, const char* campo, const char* valor) {
    TFiltroCampo f;
    f.Tabela = tabela;
    f.Campo = campo;
    f.Valor = QString::fromUtf8(valor);
    return f;
}

class Execucao : public ConsultaFixture {
protected:
    // Defaults for every test: one column, ordered by NUMNOTA, with cbUpper set. Each test
    // overrides what it needs before calling roda.
    Execucao() {
        def.lbUtilizadosCampos = {"NOTA.NUMNOTA"};
        def.lbClassificados = {"NOTA.NUMNOTA"};
        def.cbUpper = true;
    }
    // Generates the statement from def and runs it through the fixture's linhas, returning each
    // row as strings.
    Linhas roda() { return linhas(GeraSql(def)); }
};

TEST_F(Execucao, JuncaoExternaMantemNotasSemItens) {
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO"};
    // The "(+)" on the ITEMNOTA side makes ITEMNOTA the outer side, so notes without items still
    // appear, with nulo in the description.
    def.lbRelacionamentos = {"NOTA.NUMNOTA = ITEMNOTA.NUMNOTA(+)"};
    def.lbClassificados = {"NOTA.NUMNOTA", "ITEMNOTA.DESCRICAO"};
    // Note 11 of company 2 has an item: company 1's note 11 stays without one.
    EXPECT_EQ(
        roda(),
        (Linhas{{"10", "Parafuso"}, {"10", "Porca"}, {"11", nulo}, {"12", nulo}, {"13", nulo}}));
}

TEST_F(Execucao, IgualVazioAchaTextosVazios) {
    // "vazio" compiles to "is null", and "<> vazio" to "is not null". Of company 1's notes 10 to
    // 13, only note 11 has no OBSERVACAO.
    def.mmFiltro = " NOTA.OBSERVACAO = vazio ";
    EXPECT_EQ(roda(), (Linhas{{"11"}}));
    def.mmFiltro = " NOTA.OBSERVACAO <> vazio ";
    EXPECT_EQ(roda(), (Linhas{{"10"}, {"12"}, {"13"}}));
}

TEST_F(Execucao, ContemDiferenciaMaiusculasSoComACaixaMarcada) {
    // With cbUpper set, the filter is not wrapped in UPPER, so lowercase "bc" matches nothing.
    // Clearing it upper-cases both sides, and note 12 matches.
    def.mmFiltro = " NOTA.OBSERVACAO " + ClausulaCampo(8, filtro("NOTA", "OBSERVACAO", "bc"));
    EXPECT_EQ(roda(), Linhas{});
    def.cbUpper = false;
    EXPECT_EQ(roda(), (Linhas{{"12"}}));
}

TEST_F(Execucao, NumeroComparadoComoNumero) {
    def.cbUpper = false;
    // The decimal comma in "99,5" and the quoted "99.5" must give the same rows, showing that both
    // are compared as numbers.
    def.mmFiltro = " NOTA.VALOR " + ClausulaCampo(2, filtro("NOTA", "VALOR", "99,5"));
    EXPECT_EQ(roda(), (Linhas{{"10"}, {"12"}}));
    def.mmFiltro = " NOTA.VALOR > \"99.5\" "; // a quoted number from the filter builder
    EXPECT_EQ(roda(), (Linhas{{"10"}, {"12"}}));
}

TEST_F(Execucao, DataEntreAspasNoFiltro) {
    TFiltroCampo f = filtro("NOTA", "DATA", "");
    // The condition is built from DataInferior and DataSuperior. Only notes 11 and 12 fall between
    // 2024-01-20 and 2024-02-03.
    f.DataInferior = QDate(2024, 1, 20);
    f.DataSuperior = QDate(2024, 2, 3);
    def.cbUpper = false;
    def.mmFiltro = ClausulaCampo(6, f);
    EXPECT_EQ(roda(), (Linhas{{"11"}, {"12"}}));
}

TEST_F(Execucao, AgrupadoPorMes) {
    // The column titles come from ListaCampoAvancado. The driver reports the aliases in upper
    // case: "Mês" becomes "MÊS", and the title "SUM(NOTA.VALOR)" becomes the alias SUMNOTAVALOR.
    def.lbUtilizadosCampos = {"trunc(NOTA.DATA,'month')", "SUM(NOTA.VALOR)"};
    def.lbTotalizados = {"trunc(NOTA.DATA,'month')"};
    def.lbClassificados = {"trunc(NOTA.DATA,'month')"};
    ListaCampoAvancado = {{"trunc(NOTA.DATA,'month')", 0, "Mês"},
                          {"SUM(NOTA.VALOR)", 0, "SUM(NOTA.VALOR)"}};
    kovrel::db::Query q(&db.connection());
    AbreConsulta(q, GeraSql(def));
    ASSERT_EQ(q.fieldCount(), 2);
    EXPECT_EQ(q.field(0)->fieldName(), "MÊS");
    EXPECT_EQ(q.field(1)->fieldName(), "SUMNOTAVALOR");
    Linhas r;
    for (; !q.eof(); q.next())
        r << QStringList{q.field(0)->asDateTime().date().toString(Qt::ISODate),
                         q.field(1)->asString()};
    EXPECT_EQ(r, (Linhas{{"2024-01-01", "230"}, {"2024-02-01", "1040"}}));
}

TEST_F(Execucao, ContatosSoDoNivelDoUsuarioParaCima) {
    def.lbUtilizadosCampos = {"CONTATOSREALIZADOS.ASSUNTO"};
    def.lbClassificados = {"CONTATOSREALIZADOS.ASSUNTO"};
    // No filter is typed, yet only two subjects come back: the generated statement itself
    // restricts contacts to the user's level.
    EXPECT_EQ(roda(), (Linhas{{"Cobrança"}, {"Proposta"}}));
}

TEST_F(Execucao, ContatosNoLadoExternoNaoPerdemClientes) {
    // permiteClientes lets the default user read CLIENTE. The outer join keeps "Carla Dias" with
    // no contact, and "bruno lima" sorts after the capitalised names.
    permiteClientes();
    def.lbUtilizadosCampos = {"CLIENTE.NOME", "CONTATOSREALIZADOS.ASSUNTO"};
    def.lbRelacionamentos = {"CLIENTE.CODCLIENTE = CONTATOSREALIZADOS.CODCLIENTE(+)"};
    def.lbClassificados = {"CLIENTE.NOME", "CONTATOSREALIZADOS.ASSUNTO"};
    EXPECT_EQ(
        roda(),
        (Linhas{{"Ana Souza", "Cobrança"}, {"Carla Dias", nulo}, {"bruno lima", "Proposta"}}));
}

// ---- what users type ----

TEST_F(Execucao, OuNoFiltroFicaNaEmpresa) {
    // "1 = 1" would match every row, yet only company 1's notes 10 to 13 return. The OR stays
    // inside the filter, which is joined to the company term with "and".
    def.mmFiltro = " NOTA.VALOR > 100 OU 1 = 1 ";
    EXPECT_EQ(roda(), (Linhas{{"10"}, {"11"}, {"12"}, {"13"}}));
}

TEST_F(Execucao, ComentarioOuParentesesQueEscapamSaoRecusados) {
    // Each text tries to comment out the rest of the statement or close the filter's parenthesis
    // early. Every one must fail when run, with DatabaseError.
    for (const char* filtro : {" NOTA.VALOR > 100 --", " NOTA.VALOR > 100 ) OU ( 1 = 1 ) --",
                               " NOTA.VALOR > 100 ) OU ( 1 = 1 ", " NOTA.VALOR > 100 /* "}) {
        def.mmFiltro = filtro;
        EXPECT_THROW(roda(), kovrel::db::DatabaseError) << filtro;
    }
}

TEST_F(Execucao, SubconsultaNoFiltroOuNaColunaERecusada) {
    // The filter is cleared before the second check, so the second refusal comes only from the
    // subquery in the computed column.
    def.mmFiltro = " NOTA.VALOR < ( SELECT MAX(VALOR) FROM NOTA ) ";
    EXPECT_THROW(roda(), kovrel::db::DatabaseError);
    def.mmFiltro.clear();
    def.lbUtilizadosCampos = {"NOTA.NUMNOTA", "(SELECT COUNT(*) FROM NOTA)"};
    ListaCampoAvancado = {{"(SELECT COUNT(*) FROM NOTA)", 0, "Todas"}};
    EXPECT_THROW(roda(), kovrel::db::DatabaseError);
}

TEST_F(Execucao, VisaoForaDoMenuDoUsuarioNaoELida) {
    // For the default user and company CLIENTE is outside the menu. Either refusal wording is
    // accepted, since the view or a table it reads may be the one refused.
    def.mmFiltro = " CLIENTE.NOME = \"Ana Souza\" ";
    try {
        roda();
        FAIL() << "CLIENTE was read";
    } catch (const kovrel::db::DatabaseError& e) {
        // Refused by the read-only scope: the view or what it reads.
        EXPECT_TRUE(e.message().contains("not authorized") || e.message().contains("prohibited"))
            << e.message().toStdString();
    }
    permiteClientes();
    // Once CLIENTE is permitted, it is joined to NOTA inside the filter, and only note 10 belongs
    // to that client.
    def.mmFiltro = " CLIENTE.NOME = \"Ana Souza\" E CLIENTE.CODCLIENTE = NOTA.CODCLIENTE ";
    EXPECT_EQ(roda(), (Linhas{{"10"}}));
}

TEST_F(Execucao, AspaNoValorNaoEscapaDoTexto) {
    // The single quotes inside the value are doubled in the SQL, so the OR stays part of the text
    // and matches nothing. A real apostrophe still finds note 13.
    def.mmFiltro = " NOTA.OBSERVACAO = \"x' OR '1'='1\" ";
    EXPECT_EQ(roda(), Linhas{});
    def.mmFiltro = " NOTA.OBSERVACAO = \"D'Ávila\" ";
    EXPECT_EQ(roda(), (Linhas{{"13"}}));
}

TEST_F(Execucao, CodigoForaDoGeradorNaoEscapaDaEmpresa) {
    // Statements the generator cannot make, checked all the same.
    for (const char* sql :
         {"SELECT NOTA.NUMNOTA FROM NOTA",
          "SELECT NOTA.NUMNOTA FROM NOTA WHERE NOTA.codEmpresa = 2",
          "SELECT NOTA.NUMNOTA FROM NOTA WHERE NOTA.codEmpresa = 1 OR 1 = 1",
          "SELECT N.NUMNOTA FROM NOTA N WHERE N.codEmpresa = 1",
          "SELECT NOTA.NUMNOTA FROM NOTA WHERE NOTA.codEmpresa = 1 UNION SELECT NUMNOTA FROM NOTA",
          "SELECT CONTATOSREALIZADOS.ASSUNTO FROM CONTATOSREALIZADOS WHERE "
          "CONTATOSREALIZADOS.codEmpresa = 1",
          "SELECT LOGACAO.ACAO FROM LOGACAO", "DELETE FROM NOTA WHERE NOTA.codEmpresa = 1"}) {
        EXPECT_THROW(linhas(sql), kovrel::db::DatabaseError) << sql;
    }
    EXPECT_EQ(
        linhas("SELECT NOTA.NUMNOTA FROM NOTA WHERE NOTA.NUMNOTA > 11 and NOTA.codEmpresa = 1 "
               "ORDER BY NOTA.NUMNOTA"),
        (Linhas{{"12"}, {"13"}}));
}

TEST_F(Execucao, TabelasPermitidasDoUsuarioNaEmpresa) {
    // The default user sees three tables in company 1. In company 2 the same user sees only
    // CLIENTE.
    EXPECT_EQ(TabelasPermitidas(), (QStringList{"CONTATOSREALIZADOS", "ITEMNOTA", "NOTA"}));
    empresa.CodEmpresa = 2;
    EXPECT_EQ(TabelasPermitidas(), QStringList{"CLIENTE"});
}

} // namespace
