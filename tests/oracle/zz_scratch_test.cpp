/*
 * Timing experiment. It builds a million-row in-memory table and registers the adapter's Oracle
 * functions next to a few trivial ones. It then prints the best of nine runs of each query,
 * comparing ways of turning a NUMBER column into text before LIKE. Nothing is asserted; only
 * printed times come out.
 */
#include "db/oracle/adapter.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <chrono>
#include <cstdio>
// Each run prepares, steps through every row and finalizes, so preparation is timed too; taking
// the minimum drops runs slowed by outside load. A prepare error prints SQLite's message and
// returns 0.
static double run(sqlite3* db, const char* sql) {
    double best = 1e9;
    for (int k = 0; k < 9; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    sqlite3_stmt* s; if (sqlite3_prepare_v2(db, sql, -1, &s, 0)) { printf("%s\n", sqlite3_errmsg(db)); return 0; }
    while (sqlite3_step(s) == SQLITE_ROW) {}
    sqlite3_finalize(s);
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}
// Baselines of rising cost: f1 returns an integer, f3 a constant text that SQLite copies, f4 the
// same text without a copy, f2 formats the argument with its known length, and f5 leaves SQLite to
// measure the length.
static void f1(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int64(c, 1); }
static void f2(sqlite3_context* c, int, sqlite3_value** v) { char b[24]; int n = snprintf(b, 24, "%lld", (long long)sqlite3_value_int64(v[0])); sqlite3_result_text(c, b, n, SQLITE_TRANSIENT); }
static void f3(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "12", 2, SQLITE_TRANSIENT); }
static void f5(sqlite3_context* c, int, sqlite3_value** v) { char b[24]; snprintf(b, 24, "%lld", (long long)sqlite3_value_int64(v[0])); sqlite3_result_text(c, b, -1, SQLITE_TRANSIENT); }
static void f4(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "12", 2, SQLITE_STATIC); }
TEST(Scratch, Perf) {
    sqlite3* db; sqlite3_open(":memory:", &db);
    sqlite3_create_function_v2(db, "f1", 1, SQLITE_UTF8|SQLITE_DETERMINISTIC, 0, f1, 0, 0, 0);
    sqlite3_create_function_v2(db, "f3", 1, SQLITE_UTF8|SQLITE_DETERMINISTIC, 0, f3, 0, 0, 0);
    sqlite3_create_function_v2(db, "f4", 1, SQLITE_UTF8|SQLITE_DETERMINISTIC, 0, f4, 0, 0, 0);
    sqlite3_create_function_v2(db, "f5", 1, SQLITE_UTF8|SQLITE_DETERMINISTIC, 0, f5, 0, 0, 0);
    sqlite3_create_function_v2(db, "f2", 1, SQLITE_UTF8|SQLITE_DETERMINISTIC, 0, f2, 0, 0, 0);
    // Provides ora_to_char, used by two of the queries.
    kovrel::db::oracle::registerFunctions(db);
    // c cycles through 1, 2 and 3, v is half the row number, and d holds the same date text in
    // every row.
    sqlite3_exec(db, "create table m(c NUMBER(10,0), v NUMBER, d DATE); with recursive r(i) as (select 1 union all select i+1 from r where i < 1000000) insert into m select i % 3 + 1, i * 0.5, '2008-01-01 00:00:00' from r;", 0, 0, 0);
    const char* qs[] = {
        "select count(*) from m where c like '%'",
        "select count(*) from m where cast(c as text) like '%'",
        "select count(*) from m where ora_to_char(c) like '%'",
        "select count(*) from m where typeof(c) like '%'",
        "select count(*) from m where f1(c) like '%'",
        "select count(*) from m where f2(c) like '%'",
        "select count(*) from m where f5(c) like '%'",
        "select count(*) from m where f3(c) like '%'",
        "select count(*) from m where f4(c) like '%'",
        "select count(*) from m where case when typeof(c)='integer' then cast(c as text) else ora_to_char(c) end like '%'",
        "select count(*) from m where coalesce(c, 0) like '%'",
        "select coalesce(sum(v),0) from m",
        "select count(*) from m where d >= '2007-12-31 00:00:00'",
    };
    for (auto q : qs) printf("%8.1f ms  %s\n", run(db, q), q);
    sqlite3_close(db);
}
