// The adapter's own cost, on a raw SQLite handle (no engine around it):
// the management report's bank-account statement (a correlated subquery
// per amount) over 100,000 movements, as translated from Oracle and as
// hand-written SQLite, and the translation itself.
//
// Wall time: run the program (Google Benchmark). Instructions: run
// bench/oracle/instructions.sh, which counts with callgrind what one
// execution of each form costs (the program's --once=FORM mode).
#include "../support/medians.h"
#include "db/oracle/adapter.h"
#include "entry/uQRInstrucoes.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

// This is the ERP's Oracle text. It is translated by the adapter below.
const char* const oracleSql = uQRInstrucoes::contasCorrentesSql;

// This is the same hand-written form as in the engine benchmark, but with upper-case parameter
// names, matching the names that execute binds.
const char* const sqliteSql =
    "select cc.NUMCONTACORRENTE, cc.BANCO, cc.NOMETITULAR, cc.CODEMPRESA, ((select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= '2007-12-31 "
    "00:00:00' and m.DATAHORA < :XLIMINF and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and "
    "m.TIPOMOV = 'C' and cast(m.CODEMPRESA as text) like :XCODEMPRESA) - (select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= '2007-12-31 "
    "00:00:00' and m.DATAHORA < :XLIMINF and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and "
    "m.TIPOMOV = 'D' and cast(m.CODEMPRESA as text) like :XCODEMPRESA)) as SALDOANTERIOR, "
    "(select coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= :XLIMINF "
    "and m.DATAHORA <= :XLIMSUP and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and m.TIPOMOV = "
    "'C' and cast(m.CODEMPRESA as text) like :XCODEMPRESA) as CREDITO, (select "
    "coalesce(sum(m.VALOR), 0) from MOVCONTACORRENTE m where m.DATAHORA >= :XLIMINF and "
    "m.DATAHORA <= :XLIMSUP and m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and m.TIPOMOV = 'D' "
    "and cast(m.CODEMPRESA as text) like :XCODEMPRESA) as DEBITO from CONTACORRENTE cc where "
    "cast(cc.CODEMPRESA as text) like :XCODEMPRESA order by cc.NUMCONTACORRENTE";

// 20 accounts of 3 companies; 100,000 movements from 2008 on.
sqlite3* database() {
    // The database is built once, on the first call. The adapter's functions are registered on the
    // raw handle first. The Oracle type names are accepted under SQLite's affinity rules: VARCHAR2
    // contains CHAR and gets text affinity, and NUMBER gets numeric affinity. The index on
    // account, type and date serves each subquery's equality tests plus its date range. Each
    // movement's company follows its account's 1 + account % 3 rule, and movements are spaced
    // 1,890 seconds apart, so they reach late 2013.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        kovrel::db::oracle::registerFunctions(d);
        sqlite3_exec(
            d,
            "CREATE TABLE CONTACORRENTE (NUMCONTACORRENTE VARCHAR2(20), BANCO VARCHAR2(20),"
            " NOMETITULAR VARCHAR2(20), CODEMPRESA NUMBER(10,0));"
            "CREATE TABLE MOVCONTACORRENTE (CODMOVCONTACORRENTE NUMBER(10,0) PRIMARY KEY,"
            " NUMCONTACORRENTE VARCHAR2(20) NOT NULL, CODEMPRESA NUMBER(10,0) NOT NULL,"
            " DATAHORA DATE NOT NULL, TIPOMOV VARCHAR2(1) NOT NULL, VALOR NUMBER(15,2) NOT NULL);"
            "CREATE INDEX MOV_CONTA ON MOVCONTACORRENTE (NUMCONTACORRENTE, TIPOMOV, DATAHORA);"
            "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 19)"
            " INSERT INTO CONTACORRENTE SELECT printf('CC-%03d', i), 'Banco', 'Titular', 1 + i % 3 "
            "FROM r;"
            "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 100000)"
            " INSERT INTO MOVCONTACORRENTE SELECT i, printf('CC-%03d', i * 7919 % 20),"
            " 1 + i * 7919 % 20 % 3, datetime('2008-01-01 08:00:00', '+' || (i * 1890) || ' "
            "seconds'),"
            " CASE WHEN i % 2 THEN 'C' ELSE 'D' END, i * 37 % 100000 / 100.0 FROM r;",
            nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// One execution of the statement, bound to the first half of 2013 and to
// every company or to company 1: the sum of its amounts.
double execute(sqlite3* db, const char* sql, bool oneCompany) {
    sqlite3_stmt* s = nullptr;
    // The statement is prepared on every call, so preparation is part of each timed execution.
    // SQLITE_STATIC fits here because the bound strings are literals.
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XCODEMPRESA"), oneCompany ? "1" : "%",
                      -1, SQLITE_STATIC);
    // The limits are bound as text in the same "YYYY-MM-DD HH:MM:SS" form that datetime() stored.
    // They compare as strings and span 2013-01-01 00:00:00 to 2013-12-31 23:59:59.
    sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XLIMINF"), "2013-01-01 00:00:00", -1,
                      SQLITE_STATIC);
    sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XLIMSUP"), "2013-12-31 23:59:59", -1,
                      SQLITE_STATIC);
    double total = 0;
    // Columns 4, 5 and 6 are SALDOANTERIOR, CREDITO and DEBITO, in the select order of the
    // hand-written form. The translated form is read the same way.
    while (sqlite3_step(s) == SQLITE_ROW)
        total +=
            sqlite3_column_double(s, 4) + sqlite3_column_double(s, 5) - sqlite3_column_double(s, 6);
    sqlite3_finalize(s);
    return total;
}

// The SQL bytes are made before the loop, so translation is never timed here, only execution. A
// nonzero argument selects company 1.
void runStatement(benchmark::State& state, const QByteArray& sql) {
    sqlite3* db = database();
    for (auto _ : state)
        benchmark::DoNotOptimize(execute(db, sql.constData(), state.range(0) != 0));
}

void BM_BankAccounts_Translated(benchmark::State& state) {
    runStatement(
        state,
        kovrel::db::oracle::translate(QString::fromLatin1(oracleSql), database()).sql.toUtf8());
}

void BM_BankAccounts_HandWritten(benchmark::State& state) {
    runStatement(state, QByteArray(sqliteSql));
}

BENCHMARK(BM_BankAccounts_Translated)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_BankAccounts_HandWritten)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(kovrel::bench::onceOnly);

// A statement text seen before costs a cache lookup; a new one a full translation.
void BM_Translate_Cached(benchmark::State& state) {
    // The text is built once, outside the loop, so each iteration measures only translate on an
    // unchanged string.
    const QString sql = QString::fromLatin1(oracleSql);
    for (auto _ : state)
        benchmark::DoNotOptimize(kovrel::db::oracle::translate(sql, database()));
}

void BM_Translate_New(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        // Appending a numbered SQL comment (" -- 1", " -- 2", and so on) makes every text distinct
        // without changing its meaning. No iteration can therefore reuse an earlier translation.
        // Building the string is inside the timed loop.
        const QString sql = QString::fromLatin1(oracleSql) + QStringLiteral(" -- %1").arg(++n);
        benchmark::DoNotOptimize(kovrel::db::oracle::translate(sql, database()));
    }
}

BENCHMARK(BM_Translate_Cached)->Unit(benchmark::kMicrosecond)->Apply(kovrel::bench::onceOnly);
BENCHMARK(BM_Translate_New)->Unit(benchmark::kMicrosecond)->Apply(kovrel::bench::onceOnly);

} // namespace

// What callgrind measures: the only code between its toggles.
extern "C" __attribute__((noinline)) double kovrelMeasuredStatement(sqlite3* db, const char* sql,
                                                                    bool oneCompany) {
    // extern "C" and noinline keep a single unmangled symbol that callgrind's toggles can name,
    // wrapping only execute.
    return execute(db, sql, oneCompany);
}

namespace {

// --once=translated|handwritten[-one]: one execution, after one to warm
// the caches, for counting instructions.
int once(const char* form) {
    // The forms are matched by prefix, so "translated-one" and "handwritten-one" are accepted. A
    // "-one" anywhere in the form selects company 1, and any other form exits with 2.
    const bool translated = std::strncmp(form, "translated", 10) == 0;
    if (!translated && std::strncmp(form, "handwritten", 11) != 0) {
        std::fprintf(stderr, "unknown form %s\n", form);
        return 2;
    }
    const bool oneCompany = std::strstr(form, "-one") != nullptr;
    const QByteArray sql =
        translated
            ? kovrel::db::oracle::translate(QString::fromLatin1(oracleSql), database()).sql.toUtf8()
            : QByteArray(sqliteSql);
    sqlite3* db = database();
    // This first execution warms the caches. Only the second one runs inside the measured
    // function. Its total is printed so the two forms can be compared.
    execute(db, sql.constData(), oneCompany);
    std::printf("%.2f\n", kovrelMeasuredStatement(db, sql.constData(), oneCompany));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The --once mode is handled before Initialize, because Initialize would leave the flag behind
    // as an unrecognized argument and the check below would then exit with 1.
    if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0)
        return once(argv[1] + 7);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
