// The months and footer of the movement chart, and the routine behind its
// bars.
#include "db/storedproc.h"
#include "stock/chart/mesesgrafico.h"
#include "stock/support/estoquefixture.h"

namespace {

TEST(MesesGrafico, MesesDoPeriodo) {
    const struct {
        QDate de, ate;
        QStringList rotulos;
    } casos[] = {
        {QDate(2013, 3, 15), QDate(2013, 5, 10), {"3/2013", "4/2013", "5/2013"}},
        {QDate(2013, 5, 10), QDate(2013, 3, 15), {}},
        {QDate(2013, 12, 31), QDate(2014, 1, 1), {"12/2013", "1/2014"}},
        {QDate(2013, 7, 1), QDate(2013, 7, 31), {"7/2013"}},
    };
    // A period whose end comes before its start gives no months. A period across the new year
    // gives December and January, and a single month gives one label. Every month starts on day 1.
    for (const auto& c : casos) {
        QStringList rotulos;
        for (const TMesGrafico& m : MesesDoPeriodo(c.de, c.ate)) {
            rotulos << m.Rotulo;
            EXPECT_EQ(m.Inicio.day(), 1);
        }
        EXPECT_EQ(rotulos, c.rotulos) << c.de.toString().toStdString();
    }
    // A full year gives exactly twelve months.
    EXPECT_EQ(MesesDoPeriodo(QDate(2013, 1, 1), QDate(2013, 12, 31)).size(), 12);
}

TEST(MesesGrafico, RodapeSomaMesesArredondados) {
    // 0.5 + 1.5 + 2.4 by month: 0 + 2 + 2 (the bars would sum 4.4).
    EXPECT_EQ(RodapeTotais({0.5, 1.5, 2.4}, {10.6, 0.4}),
              QStringLiteral("Total Entradas: 4 / Total Saídas: 11"));
    // With no months both totals are 0.
    EXPECT_EQ(RodapeTotais({}, {}), QStringLiteral("Total Entradas: 0 / Total Saídas: 0"));
}

class GrafMovimentacao : public EstoqueFixture {};

TEST_F(GrafMovimentacao, QuantidadesDoMesDentroDoPeriodo) {
    // CH-1 entered 14 at T-2 and exited 3 at T-1; T-200 and T+1 lie
    // outside a period of T-2 .. T.
    const QDate hoje = QDate::currentDate();
    // Each call runs E_GRAF_MOVIMENTACAO for one month within the period and returns the XENTRADA
    // and XSAIDA parameters as a pair.
    auto total = [&](int empresa, QDate mes, QDate de, QDate ate) {
        kovrel::db::StoredProc sp(&db.connection(), QStringLiteral("E_GRAF_MOVIMENTACAO"));
        sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(empresa);
        sp.paramByName(QStringLiteral("XLIMINF")).setAsDate(de);
        sp.paramByName(QStringLiteral("XLIMSUP")).setAsDate(ate);
        sp.paramByName(QStringLiteral("XMES")).setAsDate(mes);
        sp.paramByName(QStringLiteral("XFAMILIA")).setAsInteger(10);
        sp.paramByName(QStringLiteral("XCODIE")).setAsString(QStringLiteral("CH-1"));
        sp.execProc();
        return std::pair{sp.paramByName(QStringLiteral("XENTRADA")).asFloat(),
                         sp.paramByName(QStringLiteral("XSAIDA")).asFloat()};
    };
    // A second company enters 5 of the same item at T-1, inside the period, so filtering by
    // company can be told apart.
    db.insert("EMPRESA", {{"CODEMPRESA", 2}, {"RAZAOSOCIAL", "Outra"}});
    db.rows(
        "MOVSTQ",
        {"CODSEQ", "CODEMPRESA", "CODFAMILIA", "CODIE", "ES", "QTDADE", "DATAHORA", "CODUSUARIO"},
        {{50, 2, 10, "CH-1", "E", 5, dia(-1, 8), 1}});
    const struct {
        int empresa;
        double entradas, saidas;
    } casos[] = {{1, 14, 3}, {2, 5, 0}, {0, 19, 3}};
    for (const auto& c : casos) {
        double entradas = 0, saidas = 0;
        // The period T-2 .. T can span two months, so the month totals are added up to get the
        // whole period.
        for (const TMesGrafico& m : MesesDoPeriodo(hoje.addDays(-2), hoje)) {
            const auto [e, s] = total(c.empresa, m.Inicio, hoje.addDays(-2), hoje);
            entradas += e;
            saidas += s;
        }
        EXPECT_DOUBLE_EQ(entradas, c.entradas) << c.empresa;
        EXPECT_DOUBLE_EQ(saidas, c.saidas) << c.empresa;
    }
}

} // namespace
