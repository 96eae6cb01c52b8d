// The adapter's own cost, on a raw SQLite handle (no engine around it):
// the management report's bank-account statement (a correlated subquery
// per amount) over 100,000 movements, as translated from Oracle and as
// hand-written SQLite, and the translation itself.
#include "db/oracle/adapter.h"
#include "entry/uQRInstrucoes.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const char* const oracleSql = uQRInstrucoes::contasCorrentesSql;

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

void runStatement(benchmark::State& state, const QByteArray& sql) {
    sqlite3* db = database();
    const char* company = state.range(0) ? "1" : "%";
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XCODEMPRESA"), company, -1,
                          SQLITE_STATIC);
        sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XLIMINF"), "2013-01-01 00:00:00", -1,
                          SQLITE_STATIC);
        sqlite3_bind_text(s, sqlite3_bind_parameter_index(s, ":XLIMSUP"), "2013-12-31 23:59:59", -1,
                          SQLITE_STATIC);
        double total = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            total += sqlite3_column_double(s, 4) + sqlite3_column_double(s, 5) -
                     sqlite3_column_double(s, 6);
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(total);
    }
}

void BM_BankAccounts_Translated(benchmark::State& state) {
    runStatement(state, kovrel::db::oracle::translate(QString::fromLatin1(oracleSql)).sql.toUtf8());
}

void BM_BankAccounts_HandWritten(benchmark::State& state) {
    runStatement(state, QByteArray(sqliteSql));
}

BENCHMARK(BM_BankAccounts_Translated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BankAccounts_HandWritten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A statement text seen before costs a cache lookup; a new one a full translation.
void BM_Translate_Cached(benchmark::State& state) {
    const QString sql = QString::fromLatin1(oracleSql);
    for (auto _ : state)
        benchmark::DoNotOptimize(kovrel::db::oracle::translate(sql));
}

void BM_Translate_New(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const QString sql = QString::fromLatin1(oracleSql) + QStringLiteral(" -- %1").arg(++n);
        benchmark::DoNotOptimize(kovrel::db::oracle::translate(sql));
    }
}

BENCHMARK(BM_Translate_Cached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Translate_New)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
