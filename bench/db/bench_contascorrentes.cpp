// The bank-account statement of the management report (a correlated
// subquery per amount) over 100,000 movements: once as the ERP writes it,
// through the Oracle-dialect adapter, once as hand-written SQLite SQL.
// Prints the ratio of the two times (arg 0: all companies, "%"; arg 1:
// company 1); the goal is an overhead below 5%. The machine is shared, so
// run it with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true: the ratio then compares
// medians.
#include "../support/medians.h"
#include "db/connection.h"
#include "db/query.h"
#include "entry/uQRInstrucoes.h"
#include "erpdb/database.h"

#include <QDateTime>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace kovrel;

namespace {

// This is the statement exactly as the ERP writes it. It is run with the Oracle dialect, so it
// goes through the adapter.
const char* const oracleSql = uQRInstrucoes::contasCorrentesSql;

// This is the same report written by hand for SQLite, with four correlated subqueries per account.
// The previous balance is credits minus debits from 2007-12-31 up to, but not including, :xLimInf.
// CREDITO and DEBITO sum the movements between the two limits, both included. The company test
// casts the code to text and uses LIKE, so "%" matches every company and "1" matches only company
// 1.
const char* const sqliteSql =
    "select cc.NUMCONTACORRENTE, cc.BANCO, cc.NOMETITULAR, cc.CODEMPRESA, ((select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= '2007-12-31 "
    "00:00:00' and m.DATAHORA < :xLimInf and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and "
    "m.TIPOMOV = 'C' and cast(m.CODEMPRESA as text) like :xCodEmpresa) - (select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= '2007-12-31 "
    "00:00:00' and m.DATAHORA < :xLimInf and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and "
    "m.TIPOMOV = 'D' and cast(m.CODEMPRESA as text) like :xCodEmpresa)) as SALDOANTERIOR, "
    "(select coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= :xLimInf "
    "and m.DATAHORA <= :xLimSup and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and m.TIPOMOV = "
    "'C' and cast(m.CODEMPRESA as text) like :xCodEmpresa) as CREDITO, (select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= :xLimInf and "
    "m.DATAHORA <= :xLimSup and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and m.TIPOMOV = 'D' "
    "and cast(m.CODEMPRESA as text) like :xCodEmpresa) as DEBITO from CONTACORRENTE cc where "
    "cast(cc.CODEMPRESA as text) like :xCodEmpresa order by cc.NUMCONTACORRENTE";

constexpr int accountCount = 20;
constexpr int movementCount = 100000;

// 20 accounts of 3 companies; movements spread over 2008 to 2013.
std::unique_ptr<db::Connection> buildDatabase() {
    // The database is built in memory in a single transaction, committed once at the end.
    auto c = erpdb::openDatabase(QStringLiteral(":memory:"));
    c->startTransaction();
    db::Query account(c.get());
    account.setDialect(db::SqlDialect::Sqlite);
    account.setSql(QStringLiteral("insert into CONTACORRENTE (NUMCONTACORRENTE, CODEMPRESA, "
                                  "BANCO, NOMETITULAR) values (:n, :e, 'Banco', 'Titular')"));
    for (int a = 0; a < accountCount; ++a) {
        // Account numbers are padded to three digits, so a = 7 gives "CC-007". Companies are
        // assigned as 1 + a % 3, which gives companies 1 and 2 seven accounts each and company 3
        // six.
        account.paramByName(QStringLiteral("n"))
            .setAsString(QStringLiteral("CC-%1").arg(a, 3, 10, QChar(u'0')));
        account.paramByName(QStringLiteral("e")).setAsInteger(1 + a % 3);
        account.execSQL();
    }
    db::Query mov(c.get());
    mov.setDialect(db::SqlDialect::Sqlite);
    mov.setSql(QStringLiteral(
        "insert into MOVCONTACORRENTE (CODMOVCONTACORRENTE, NUMCONTACORRENTE, CODEMPRESA, "
        "CODEMPRESA_TITULO, DATAHORA, TIPOMOV, VALOR) values (:id, :n, :e, :e, :d, :t, :v)"));
    const QDateTime start(QDate(2008, 1, 1), QTime(8, 0));
    quint32 seed = 1;
    for (int i = 0; i < movementCount; ++i) {
        // This is a linear congruential generator with a fixed seed, so every run builds identical
        // data. Different bit slices of the same state pick the account (bits from 8 up), the type
        // (bit 4) and the amount (bits from 12 up).
        seed = seed * 1664525u + 1013904223u;
        const int a = int(seed >> 8) % accountCount;
        mov.paramByName(QStringLiteral("id")).setAsInteger(i + 1);
        mov.paramByName(QStringLiteral("n"))
            .setAsString(QStringLiteral("CC-%1").arg(a, 3, 10, QChar(u'0')));
        // Each movement takes the company of its own account, using the same 1 + a % 3 rule as
        // above.
        mov.paramByName(QStringLiteral("e")).setAsInteger(1 + a % 3);
        // Movements are 1,890 seconds apart, starting 2008-01-01 08:00. The last one, i = 99,999,
        // falls about 188,998,110 seconds later, which is late December 2013. The whole of 2013 is
        // therefore covered.
        mov.paramByName(QStringLiteral("d")).setAsDateTime(start.addSecs(qint64(i) * 1890));
        mov.paramByName(QStringLiteral("t"))
            .setAsString((seed >> 4) % 2 ? QStringLiteral("C") : QStringLiteral("D"));
        // Amounts run from 0.00 to 999.99, since the slice is taken modulo 100,000 and then
        // divided by 100.
        mov.paramByName(QStringLiteral("v")).setAsFloat(double((seed >> 12) % 100000) / 100.0);
        mov.execSQL();
    }
    c->commit();
    return c;
}

db::Connection& database() {
    // The database is built on the first call, which is main's agreement check. Building it is
    // therefore never inside a timed benchmark, and all benchmarks share the same data.
    static const std::unique_ptr<db::Connection> c = buildDatabase();
    return *c;
}

// Runs the statement for one company ("%" = all) over 2013; returns the
// sum of the amounts, to compare the two forms.
double run(const char* sql, db::SqlDialect dialect, const QString& company) {
    // A new Query is created and its SQL set on every call. Whatever work setSql and open do for a
    // statement text is therefore inside each timed iteration.
    db::Query q(&database());
    q.setDialect(dialect);
    q.setSql(QString::fromLatin1(sql));
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsString(company);
    // The upper limit is 23:59:59 on the last day, so movements made during 31 December still
    // count.
    q.paramByName(QStringLiteral("xLimInf")).setAsDate(QDate(2013, 1, 1));
    q.paramByName(QStringLiteral("xLimSup"))
        .setAsDateTime(QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59)));
    q.open();
    double total = 0;
    // The total adds, over all accounts, the previous balance plus credits minus debits. It serves
    // only to compare the two forms.
    for (q.first(); !q.eof(); q.next())
        total += q.fieldByName(QStringLiteral("SALDOANTERIOR"))->asFloat() +
                 q.fieldByName(QStringLiteral("CREDITO"))->asFloat() -
                 q.fieldByName(QStringLiteral("DEBITO"))->asFloat();
    return total;
}

void BM_ContasCorrentes_Adapter(benchmark::State& state) {
    // Argument 0 binds "%", meaning all companies, and argument 1 binds "1".
    const QString company = state.range(0) ? QStringLiteral("1") : QStringLiteral("%");
    for (auto _ : state)
        benchmark::DoNotOptimize(run(oracleSql, db::SqlDialect::Oracle, company));
}

void BM_ContasCorrentes_Native(benchmark::State& state) {
    const QString company = state.range(0) ? QStringLiteral("1") : QStringLiteral("%");
    for (auto _ : state)
        benchmark::DoNotOptimize(run(sqliteSql, db::SqlDialect::Sqlite, company));
}

// Arg(0) and Arg(1) produce the run names ending in "/0" and "/1" that main looks up.
BENCHMARK(BM_ContasCorrentes_Adapter)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_ContasCorrentes_Native)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);

// Keeps each benchmark's time (the median when repeated) so that main
// can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Median aggregate rows exist only when repetitions are requested. Without them, the single
    // iteration row is kept instead. GetAdjustedRealTime is in each benchmark's unit, which is
    // milliseconds for both forms here, so their ratio holds.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                times[name] = r.GetAdjustedRealTime();
        }
        // Forwarding the runs keeps the usual console table.
        ConsoleReporter::ReportRuns(runs);
    }
    // The median is preferred, then the single-run time. A benchmark that did not run returns 0,
    // which main skips.
    double time(const std::string& name) const {
        if (const auto m = medians.find(name); m != medians.end())
            return m->second;
        const auto t = times.find(name);
        return t == times.end() ? 0 : t->second;
    }

private:
    std::map<std::string, double> medians, times;
};

} // namespace

int main(int argc, char** argv) {
    // Both forms must agree within 0.005 for all companies and for company 1. Otherwise the
    // program exits with 1 before any timing, so a form that gives different totals is never
    // compared.
    for (const QString& company : {QStringLiteral("%"), QStringLiteral("1")}) {
        const double adapter = run(oracleSql, db::SqlDialect::Oracle, company);
        const double native = run(sqliteSql, db::SqlDialect::Sqlite, company);
        if (std::abs(adapter - native) > 0.005) {
            std::fprintf(stderr, "the two statements disagree for company %s: %.2f vs %.2f\n",
                         qPrintable(company), adapter, native);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* arg : {"/0", "/1"}) {
        const double a = reporter.time(std::string("BM_ContasCorrentes_Adapter") + arg);
        const double n = reporter.time(std::string("BM_ContasCorrentes_Native") + arg);
        // For example, 10.5 ms against 10.0 ms prints a ratio of 1.050 and an overhead of 5.0%.
        if (a > 0 && n > 0)
            std::printf("adapter / native%s: %.3f (overhead %.1f%%)\n", arg, a / n,
                        (a / n - 1) * 100);
    }
    benchmark::Shutdown();
    return 0;
}
