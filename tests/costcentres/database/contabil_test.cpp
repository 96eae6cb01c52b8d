// The accounts tree's dotted codes as the management report's routines see
// them: the accounting format, tree order, sub-trees, and the demo data.
#include "db/query.h"
#include "db/storedproc.h"
#include "erpdb/demo.h"
#include "support/fixturedb.h"

#include <QDate>
#include <gtest/gtest.h>

using kovrel::testing::FixtureDb;

namespace {

// Evaluates f1_conta_contabil on one code through a one-row select from dual. The mask is written
// into the statement text, while the code is bound as a parameter.
QVariant formata(FixtureDb& fx, const QVariant& codigo, const QString& mascara) {
    kovrel::db::Query q(&fx.connection());
    q.setSql("select f1_conta_contabil(:xCod, '" + mascara + "') as R from dual");
    q.paramByName("xCod").setValue(codigo);
    q.open();
    return q.fieldByName("R")->value();
}

// Each dotted segment is zero-padded to the width of its '#' group: "1.2.15" under "#.##.###"
// gives 1, 02 and 015. Literal characters between groups, such as "(" and ")-", are copied. A code
// with fewer segments than the mask has groups stops after its last segment, as "10" shows.
TEST(ContaContabil, DottedSegmentsFillTheMasksGroups) {
    FixtureDb fx;
    struct {
        const char* codigo;
        const char* mascara;
        const char* formatado;
    } const cases[] = {
        {"10.1.1", "##.##.###", "10.01.001"},
        {"10", "##.##.###", "10"},
        {"1.2.15", "#.##.###", "1.02.015"},
        {"10.1.1", "#.##.##.###.###", "10.01.01"}, // a wider segment is written whole
        {"1.2.3.4", "#.##", "1.02.3.4"},           // beyond the mask: "." each
        {"10.1.2", "", "10.1.2"},                  // no mask: as stored
        {"1.2", "(##)-##", "(01)-02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formata(fx, c.codigo, c.mascara), c.formatado) << c.codigo << " " << c.mascara;
}

// Plain text order would put "10.1.10" before "10.1.2" and "10.10" before "10.2". Padding every
// segment makes string order equal tree order, under both masks.
TEST(ContaContabil, OrderingByTheFormattedCodeIsTreeOrder) {
    FixtureDb fx;
    const QStringList arvore = {"10", "10.1", "10.1.2", "10.1.10", "10.2", "10.10", "20", "20.1"};
    int id = 1;
    // The rows are inserted shuffled, so the expected order cannot come from insertion order.
    for (const char* codigo : {"20.1", "10.10", "10.1.10", "10", "20", "10.1.2", "10.2", "10.1"})
        fx.insert("FILHOCCCONTAS", {{"CODEMPRESA", 1},
                                    {"CODCCCONTASPAI", 0},
                                    {"CODCCCONTASFILHO", id++},
                                    {"CODARVORE", codigo}});
    for (const char* mascara : {"#.##.###.####.####.####", "##.##.###"}) {
        kovrel::db::Query q(&fx.connection());
        q.setSql(QStringLiteral("select CodArvore from FilhoCCContas order by "
                                "f1_conta_contabil(CodArvore, '%1')")
                     .arg(mascara));
        q.open();
        QStringList ordem;
        for (; !q.eof(); q.next())
            ordem << q.field(0)->asString();
        EXPECT_EQ(ordem, arvore) << mascara;
    }
}

// Sums the realised bookings under a tree code between inicio and fim. The upper bound is pushed
// to 23:59:59, so bookings made during the last day are counted.
double realizado(FixtureDb& fx, const QString& empresa, const QString& arvore,
                 const QString& inicio = "2013-03-01", const QString& fim = "2013-03-31") {
    kovrel::db::StoredProc p(&fx.connection(), "CORTESA_BUSCA_REALIZADO");
    p.paramByName("XCODEMPRESA").setAsString(empresa);
    p.paramByName("XCODARVORE").setAsString(arvore);
    p.paramByName("XLIMINF").setAsDateTime(kovrel::testing::date(inicio));
    p.paramByName("XLIMSUP").setAsDateTime(kovrel::testing::dateTime(fim + " 23:59:59"));
    p.execProc();
    return p.paramByName("XSOMA").asFloat();
}

// Under "10" the sum takes "10", "10.1", "10.1.5" and "10.15": 1 + 10 + 100 + 1000 = 1111. It
// leaves out "100", which shares only leading characters. Under "10.1" the sum is 10 + 100 = 110.
TEST(ContaContabil, ADottedSubTreeHoldsWholeSegmentsOnly) {
    FixtureDb fx;
    struct {
        int conta;
        const char* arvore;
        double valor;
    } const contas[] = {
        {1, "10", 1}, {2, "10.1", 10}, {3, "10.1.5", 100}, {4, "10.15", 1000}, {5, "100", 10000}};
    for (const auto& c : contas) {
        fx.insert("FILHOCCCONTAS", {{"CODEMPRESA", 1},
                                    {"CODCCCONTASPAI", 0},
                                    {"CODCCCONTASFILHO", c.conta},
                                    {"CODARVORE", c.arvore}});
        fx.insert("LANCAMENTOREALIZADO", {{"CODLANCAMENTO", c.conta},
                                          {"CODEMPRESA", 1},
                                          {"CODCCCONTAS", c.conta},
                                          {"DATAHORA", "2013-03-10 00:00:00"},
                                          {"VALOR", c.valor}});
    }
    EXPECT_DOUBLE_EQ(realizado(fx, "1", "10"), 1111);
    EXPECT_DOUBLE_EQ(realizado(fx, "1", "10.1"), 110);
    EXPECT_DOUBLE_EQ(realizado(fx, "1", "10.15"), 1000);
    EXPECT_DOUBLE_EQ(realizado(fx, "1", "100"), 10000);
    // Tree "1" is not a whole leading segment of any stored code, so nothing is summed, even with
    // company "%".
    EXPECT_DOUBLE_EQ(realizado(fx, "%", "1"), 0);
}

// On the demo data the report's default prefixes select, with the empty
// mask, exactly the sub-trees of the revenue and expense centres, and each
// account's realised amount is the sum over its sub-tree by the tree's
// links.
TEST(ContaContabil, TheDemoTreesAsTheManagementReportReadsThem) {
    FixtureDb fx;
    // Both the routine and the recursive sum below read June 2025, so they compare the same
    // bookings whatever else the demo holds.
    kovrel::erpdb::loadDemoData(fx.connection(), QDate(2026, 3, 10));
    // A recursive query that starts from the (company, account) bound to its two placeholders and
    // adds every descendant through the FILHOCCCONTAS links. Each check appends its own select to
    // it.
    const QString subArvore =
        QStringLiteral("with recursive s(e, c) as (select ?, ? union all select f.CODEMPRESA, "
                       "f.CODCCCONTASFILHO from FILHOCCCONTAS f join s on f.CODEMPRESA = s.e and "
                       "f.CODCCCONTASPAI = s.c) ");
    // Prefix "10" must select exactly the linked sub-tree of account 100, and prefix "20" that of
    // account 200.
    for (const auto& [prefixo, topo] : {std::pair{"10", 100}, std::pair{"20", 200}}) {
        SCOPED_TRACE(prefixo);
        kovrel::db::Query q(&fx.connection());
        q.setSql("select f.CodEmpresa, f.CodArvore, f.CodCCContasFilho from FilhoCCContas f "
                 "where f1_conta_contabil(f.CodArvore, '') like :p order by 1, 2");
        q.paramByName("p").setAsString(QString::fromLatin1(prefixo) + "%");
        q.open();
        int linhas = 0;
        // Each selected row must lie in its top account's linked sub-tree. Its realised sum from
        // the routine must also equal the recursive sum over its linked descendants.
        for (; !q.eof(); q.next(), ++linhas) {
            const int empresa = int(q.field(0)->asInteger());
            const QString arvore = q.field(1)->asString();
            const int conta = int(q.field(2)->asInteger());
            SCOPED_TRACE(arvore.toStdString());
            EXPECT_EQ(
                fx.scalar(subArvore + "select count(*) from s where c = ?", {empresa, topo, conta}),
                1);
            const double esperado =
                fx.scalar(subArvore + "select coalesce(sum(r.VALOR), 0) from LANCAMENTOREALIZADO "
                                      "r join s on r.CODEMPRESA = s.e and r.CODCCCONTAS = s.c "
                                      "where r.DATAHORA between '2025-06-01' and "
                                      "'2025-06-30 23:59:59'",
                          {empresa, conta})
                    .toDouble();
            EXPECT_NEAR(realizado(fx, QString::number(empresa), arvore, "2025-06-01", "2025-06-30"),
                        esperado, 1e-6);
        }
        // Checks the row count against the sizes of the sub-trees of all three demo companies.
        // Together with the membership check above, this shows the prefix selected every account
        // in them and nothing else.
        int contas = 0;
        for (int empresa : {1, 2, 3})
            contas += fx.scalar(subArvore + "select count(*) from s", {empresa, topo}).toInt();
        EXPECT_EQ(linhas, contas);
    }
}

} // namespace
