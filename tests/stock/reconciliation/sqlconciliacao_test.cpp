// The reconciliation screen's statements, run on the fixture.
#include "db/query.h"
#include "stock/reconciliation/sqlconciliacao.h"
#include "stock/support/estoquefixture.h"

using kovrel::db::Query;

namespace {

// Runs the screen's SQL on the stock fixture's data through the shared helpers abre and linhas.
class SqlConciliacao : public EstoqueFixture {
protected:
    // Opens a statement of item CH-1 over the window T-180 .. T.
    void abre(Query& q, const QString& sql, bool janela = true) {
        // The same query object is reopened for each case, so it is closed before its statement is
        // replaced, and the parameters are set by name only after setSql.
        q.close();
        q.setSql(sql);
        q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(10);
        q.paramByName(QStringLiteral("xCodIE")).setAsString(QStringLiteral("CH-1"));
        // Passing janela as false leaves the period unset, for statements such as the pendency
        // list that take no xLimInf or xLimSup.
        if (janela) {
            q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(dia(-180));
            q.paramByName(QStringLiteral("xLimSup")).setAsDateTime(dia(0));
        }
        q.open();
    }
    // Reads every row from first to eof and keeps the named fields in the order given, so a result
    // compares directly with a literal list of rows.
    static QList<QVariantList> linhas(Query& q, const QStringList& campos) {
        QList<QVariantList> todas;
        for (q.first(); !q.eof(); q.next()) {
            QVariantList l;
            for (const QString& c : campos)
                l << q.fieldByName(c)->value();
            todas << l;
        }
        return todas;
    }
};

// SQLOrdemPendencias orders by Data or by E_OrdensPedidos.Prazo, and adds desc when decrescente is
// set; the spacing of each clause is compared exactly. Sales order 500 stores 12 stock units of
// commitment, and with coefficient 2 it lists as 6.
TEST_F(SqlConciliacao, OrdensDasPendenciasMantemQuantidadesDivididas) {
    struct Caso {
        bool prazo, decrescente;
        QString clausula;
        QList<qint64> docs;
    } casos[] = {
        {false, false, QStringLiteral(" order by Data "), {700, 500, 800}},
        {false, true, QStringLiteral(" order by Data desc"), {800, 500, 700}},
        {true, false, QStringLiteral(" order by E_OrdensPedidos.Prazo "), {800, 500, 700}},
        {true, true, QStringLiteral(" order by E_OrdensPedidos.Prazo desc "), {700, 500, 800}},
    };
    Query q(&db.connection());
    // Each case first checks the clause text, then runs the pendency statement with that clause
    // and checks the order of the documents.
    for (const Caso& c : casos) {
        EXPECT_EQ(SQLOrdemPendencias(c.prazo, c.decrescente), c.clausula);
        abre(q, SQLEmpenhoFaltante(SQLOrdemPendencias(c.prazo, c.decrescente)), false);
        QList<qint64> docs;
        for (q.first(); !q.eof(); q.next()) {
            docs << q.fieldByName(QStringLiteral("DOC"))->asInteger();
            if (docs.last() == 500) { // the line's coefficient is 2
                EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("EMPENHO"))->asFloat(), 6);
                EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("QTDADEFALTANTE"))->asFloat(), 3);
                EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("COEFSAIDA"))->asFloat(), 2);
                EXPECT_EQ(q.fieldByName(QStringLiteral("CODUSADO"))->asString(), u"P.010");
            }
        }
        EXPECT_EQ(docs, c.docs) << c.clausula.toStdString();
    }
}

// A title is accepted only as a field of its own list, in any case, and is quoted in upper case:
// FANTASIA only for entries, NUMSAIDAS only for exits. Any other text, whether DATAHORA itself,
// Total, text with a statement appended or an empty string, falls back to Order By DATAHORA DESC.
TEST_F(SqlConciliacao, OrdemDeUmTituloSoComCamposDaLista) {
    const QString data = QStringLiteral("Order By DATAHORA DESC");
    struct Caso {
        QString campo, entradas, saidas;
    } casos[] = {
        {QStringLiteral("DATAHORA"), data, data},
        {QStringLiteral("Total"), data, data},
        {QStringLiteral("qtdade"), QStringLiteral("Order By \"QTDADE\""),
         QStringLiteral("Order By \"QTDADE\"")},
        {QStringLiteral("FANTASIA"), QStringLiteral("Order By \"FANTASIA\""), data},
        {QStringLiteral("NUMSAIDAS"), data, QStringLiteral("Order By \"NUMSAIDAS\"")},
        {QStringLiteral("QTDADE desc; delete from MOVSTQ"), data, data},
        {QString(), data, data},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(OrdemTituloEntradas(c.campo), c.entradas) << c.campo.toStdString();
        EXPECT_EQ(OrdemTituloSaidas(c.campo), c.saidas) << c.campo.toStdString();
    }
}

// The data module's statement merges document 1's two movements into one row of 14.
// MontaSQLEntradas keeps them apart as 4 and 10, ordered ascending by the title's field: by QTDADE
// that is 3, 4, 10, and by PRECOTOTAL 20, 21, 50.
TEST_F(SqlConciliacao, EntradasAgrupadasOuUmaLinhaPorMovimento) {
    const QStringList campos{"QTDADE", "DOC", "PRECOTOTAL", "TOTAL", "FANTASIA", "CCPROJETOS"};
    Query& entradas = *dmEstoqueSQL->qEntradas;
    struct Caso {
        QString sql;
        QList<QVariantList> linhas;
    } casos[] = {
        // The data module's: one row per document and moment, newest first;
        // the movement of T-200 is outside the window.
        {entradas.sql(),
         {{14.0, 1, 70.0, 70.0, "Aços", "P.010"}, {3.0, 2, 21.0, 21.0, "Ferragens", QVariant()}}},
        {MontaSQLEntradas() + OrdemTituloEntradas(QStringLiteral("QTDADE")),
         {{3.0, 2, 21.0, 21.0, "Ferragens", QVariant()},
          {4.0, 1, 20.0, 20.0, "Aços", "P.010"},
          {10.0, 1, 50.0, 50.0, "Aços", "P.010"}}},
        {MontaSQLEntradas() + OrdemTituloEntradas(QStringLiteral("PRECOTOTAL")),
         {{4.0, 1, 20.0, 20.0, "Aços", "P.010"},
          {3.0, 2, 21.0, 21.0, "Ferragens", QVariant()},
          {10.0, 1, 50.0, 50.0, "Aços", "P.010"}}},
    };
    for (const Caso& c : casos) {
        abre(entradas, c.sql);
        EXPECT_EQ(linhas(entradas, campos), c.linhas) << c.sql.toStdString();
    }
    // Total is no field of the list, so the order falls back to date, newest first. The first pair
    // is only checked with GE because document 1's two movements can share a moment.
    abre(entradas, MontaSQLEntradas() + OrdemTituloEntradas(QStringLiteral("Total")));
    const QList<QVariantList> porData = linhas(entradas, {"DATAHORA"});
    ASSERT_EQ(porData.size(), 3);
    EXPECT_GE(porData[0][0].toDateTime(), porData[1][0].toDateTime());
    EXPECT_GT(porData[1][0].toDateTime(), porData[2][0].toDateTime());
}

// The default exit statement puts the row with NUMSAIDAS 2 first, and ordering by NUMSAIDAS
// ascending swaps the two grouped rows.
TEST_F(SqlConciliacao, SaidasAgrupadasComOuSemOrdemDeTitulo) {
    const QStringList campos{"QTDADE", "NUMSAIDAS", "DOC", "TOTAL"};
    Query& saidas = *dmEstoqueSQL->qSaidas;
    abre(saidas, saidas.sql());
    EXPECT_EQ(linhas(saidas, campos), (QList<QVariantList>{{3.0, 2, 3, 15.0}, {6.0, 1, 4, 33.0}}));
    abre(saidas, MontaSQLSaidas() + OrdemTituloSaidas(QStringLiteral("NUMSAIDAS")));
    EXPECT_EQ(linhas(saidas, campos), (QList<QVariantList>{{6.0, 1, 4, 33.0}, {3.0, 2, 3, 15.0}}));
}

} // namespace
