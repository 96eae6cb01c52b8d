#pragma once

#include "db/oracle/datetime.h"
#include "db/oracle/number.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// Reading the arguments of the ora_* SQL functions and setting their
// results, with Oracle's NULL, empty-text, number and date rules.
namespace kovrel::db::oracle {

[[noreturn]] void oraFail(const char* message);

// Oracle has no empty text: an empty text argument is NULL.
bool isNull(sqlite3_value* v);
bool anyNull(int argc, sqlite3_value** argv);
std::string_view rawText(sqlite3_value* v);
bool isNumber(sqlite3_value* v);
// The value as a number; text is read as Oracle reads it (ORA-01722).
Number numberOf(sqlite3_value* v);
int64_t integerOf(sqlite3_value* v);
// A date value: ISO text "YYYY-MM-DD HH:MM:SS" as dates are stored.
bool dateOf(sqlite3_value* v, DateTime& d);
// Oracle's implicit conversion to text (numbers as TO_CHAR gives them).
std::string textOf(sqlite3_value* v);

void resultNumber(sqlite3_context* ctx, const Number& n);
void resultText(sqlite3_context* ctx, const std::string& s);
void resultDate(sqlite3_context* ctx, const DateTime& d);

// Raises the message of any exception as the SQL error of `ctx`.
void resultException(sqlite3_context* ctx, const std::exception& e);

// The characters of UTF-8 text (Oracle counts characters, not bytes).
int64_t characterCount(std::string_view s);

// One SQL function: a scalar (`function`) or an aggregate (`step` and
// `final`); argc -1 takes any number of arguments.
struct SqlFunction {
    const char* name;
    int argc;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    void (*step)(sqlite3_context*, int, sqlite3_value**) = nullptr;
    void (*final)(sqlite3_context*) = nullptr;
};

// Registers the functions as deterministic (SYSDATE too: SQLite then
// reads it once per execution, as Oracle does within one statement);
// raises DatabaseError when SQLite refuses one.
void registerSqlFunctions(sqlite3* db, std::initializer_list<SqlFunction> functions);

// A SQL function whose errors become SQLite errors carrying Oracle's message.
template <void (*F)(sqlite3_context*, int, sqlite3_value**)>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    try {
        F(ctx, argc, argv);
    } catch (const std::exception& e) {
        resultException(ctx, e);
    }
}

} // namespace kovrel::db::oracle
