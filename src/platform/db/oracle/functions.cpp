// The SQL functions behind the translated statements (ora_*): Oracle's
// built-ins with Oracle's NULL, empty-text, number and date rules.

#include "db/oracle/adapter.h"

#include "db/common/errors.h"
#include "db/oracle/arithmetic.h"
#include "db/oracle/cache.h"
#include "db/oracle/conversions.h"
#include "db/oracle/datetime.h"
#include "db/oracle/number.h"
#include "db/oracle/numericfunctions.h"
#include "db/oracle/sqlvalues.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <string>

namespace kovrel::db::oracle {

namespace {

// ---- UTF-8 characters ----

std::u32string decode(std::string_view s) {
    // Goes through UTF-16 and back out as UCS-4 so each element is one code point; the UTF-16
    // length reserved is an upper bound, since a surrogate pair yields a single code point.
    const QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    std::u32string out;
    out.reserve(static_cast<size_t>(q.size()));
    for (char32_t c : q.toUcs4())
        out += c;
    return out;
}

std::string encode(const std::u32string& s) {
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

// Any byte of 0x80 or above starts a multi-byte UTF-8 sequence, so a text without one can be
// handled byte by byte.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// ---- the functions ----

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // With no format, an integer needs no number parsing or formatting rules, so it is written
    // directly.
    if (argc == 1 && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        // The common case ("to_char(CodEmpresa) like :x" over every row).
        char text[24];
        *std::to_chars(text, text + sizeof text - 1, sqlite3_value_int64(argv[0])).ptr = 0;
        // text is a stack buffer, so SQLITE_TRANSIENT makes SQLite copy it. Its 23 usable bytes
        // hold any int64 (at most 20 characters with the sign), and the NUL is written at the end
        // pointer to_chars returns.
        return sqlite3_result_text(ctx, text, -1, SQLITE_TRANSIENT);
    }
    // A NULL value or a NULL format both give NULL.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    sqlite3_value* x = argv[0];
    if (isNumber(x)) {
        if (argc == 1)
            return resultText(ctx, numberText(numberOf(x)));
        return resultText(ctx, formatNumber(numberOf(x), rawText(argv[1])));
    }
    DateTime d;
    // A date with no format is written in the session's default date format.
    if (dateOf(x, d))
        return resultText(ctx, formatDate(d, argc == 1 ? defaultDateFormat : rawText(argv[1])));
    // A value that is neither number nor date (a text) passes through unchanged when no format is
    // given; with a format it is read as a number below and formatted.
    if (argc == 1)
        return sqlite3_result_value(ctx, x);
    resultText(ctx, formatNumber(numberOf(x), rawText(argv[1])));
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    DateTime d;
    // With one argument a date is kept at midnight and a text is parsed in the default date
    // format, with now() handed to parseDate.
    if (argc == 1) {
        // A date read back through the default format keeps only its day.
        if (dateOf(argv[0], d))
            return resultDate(ctx, DateTime{d.year, d.month, d.day, 0, 0, 0});
        return resultDate(ctx, parseDate(textOf(argv[0]), defaultDateFormat, now()));
    }
    // Only DatabaseError from the parse is caught; when the argument is not a date the error is
    // rethrown unchanged.
    try {
        resultDate(ctx, parseDate(textOf(argv[0]), rawText(argv[1]), now()));
    } catch (const DatabaseError&) {
        // A date value handed in where text was expected stays that date.
        if (!dateOf(argv[0], d))
            throw;
        resultDate(ctx, d);
    }
}

void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Without a model the value is read as Oracle reads numbers, text or not.
    if (argc == 1)
        return resultNumber(ctx, numberOf(argv[0]));
    // A number is read as its text against the model, as Oracle converts it
    // first: to_number(123.56, '999.9') is refused like '123.56'.
    if (isNumber(argv[0]))
        return resultNumber(ctx,
                            parseNumberFormat(numberText(numberOf(argv[0])), rawText(argv[1])));
    resultNumber(ctx, parseNumberFormat(rawText(argv[0]), rawText(argv[1])));
}

// The places of ROUND and TRUNC: any integer, beyond int's range held
// at its ends (which roundNumber treats as "every digit" and "none").
int places(sqlite3_context*, int argc, sqlite3_value** argv) {
    // Without a second argument the places are 0, so TRUNC(12.7) and ROUND(12.7) work on the units
    // digit. A places value of 10^12 becomes INT_MAX.
    if (argc < 2)
        return 0;
    const int64_t p = integerOf(argv[1]);
    return static_cast<int>(
        std::clamp<int64_t>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    DateTime d;
    // A date is truncated by the model, "DD" (to the day) by default; anything else is read as a
    // number and cut, with true asking roundNumber to truncate instead of round.
    if (dateOf(argv[0], d))
        return resultDate(ctx, truncDate(d, argc > 1 ? textOf(argv[1]) : std::string("DD")));
    resultNumber(ctx, roundNumber(numberOf(argv[0]), places(ctx, argc, argv), true));
}

void round(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    DateTime d;
    // ROUND of a date is refused with an error instead of being read as a number.
    if (dateOf(argv[0], d))
        throw UnsupportedSqlError(
            QStringLiteral("Construção SQL não suportada pelo adaptador Oracle: ROUND de data"));
    resultNumber(ctx, roundNumber(numberOf(argv[0]), places(ctx, argc, argv), false));
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultDate(ctx, now());
}

void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool toUpper) {
    if (isNull(v))
        return sqlite3_result_null(ctx);
    std::string s = textOf(v);
    // ASCII letters are flipped by the fixed 32 offset between cases, which avoids building a
    // QString for the common text.
    if (isAscii(s)) {
        for (char& c : s) {
            if (toUpper && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
            else if (!toUpper && c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        return resultText(ctx, s);
    }
    // Accented letters fold too ("manutenção" -> "MANUTENÇÃO").
    const QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    resultText(ctx, (toUpper ? q.toUpper() : q.toLower()).toStdString());
}

void upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    changeCase(ctx, argv[0], true);
}
void lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    changeCase(ctx, argv[0], false);
}

// SUBSTR: start 0 counts as 1, a negative start counts from the end; a
// length below 1 or a start outside the text gives NULL.
void substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Working on code points makes start and length count characters, not UTF-8 bytes.
    const std::u32string s = decode(textOf(argv[0]));
    const int64_t size = static_cast<int64_t>(s.size());
    int64_t start = integerOf(argv[1]);
    int64_t length = argc > 2 ? integerOf(argv[2]) : size;
    if (length < 1)
        return sqlite3_result_null(ctx);
    // For "abcde", start 0 becomes 1, and start -2 becomes 5 - 2 + 1 = 4, giving "de".
    if (start == 0)
        start = 1;
    if (start < 0)
        start = size + start + 1;
    if (start < 1 || start > size)
        return sqlite3_result_null(ctx);
    // std::u32string::substr stops at the end of the text, so the default length (the whole size)
    // or any longer length simply takes the rest.
    resultText(ctx, encode(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length))));
}

// INSTR: 1-based place of the n-th occurrence, searching backwards from
// the end for a negative start; 0 when not found.
void instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = decode(textOf(argv[0]));
    const std::u32string sub = decode(textOf(argv[1]));
    const int64_t start = argc > 2 ? integerOf(argv[2]) : 1;
    const int64_t occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    // The occurrence is checked before the start, so INSTR('abc', 'b', 9, 0) still raises
    // ORA-01428.
    if (occurrence < 1)
        oraFail("ORA-01428: argument is out of range");
    const int64_t size = static_cast<int64_t>(s.size());
    // A start past either end finds nothing; a text of zero characters always gives 0 here.
    if (start == 0 || start > size || start < -size)
        return sqlite3_result_int64(ctx, 0);
    int64_t found = 0;
    if (start > 0) {
        size_t from = static_cast<size_t>(start - 1);
        // The next search begins one character after the last match, so matches may overlap:
        // INSTR('aaa', 'aa', 1, 2) finds positions 1 then 2 and gives 2.
        for (int64_t k = 0; k < occurrence; ++k) {
            const size_t p = s.find(sub, from);
            if (p == std::u32string::npos)
                return sqlite3_result_int64(ctx, 0);
            found = static_cast<int64_t>(p) + 1;
            from = p + 1;
        }
    } else {
        // For "abcabc", start -1 gives from = 5; "bc" is found at 0-based 4 (result 5), then
        // searching at or before 3 finds it at 1, so occurrence 2 gives 2.
        int64_t from = size + start; // 0-based place where the search starts
        for (int64_t k = 0; k < occurrence; ++k) {
            if (from < 0)
                return sqlite3_result_int64(ctx, 0);
            const size_t p = s.rfind(sub, static_cast<size_t>(from));
            if (p == std::u32string::npos)
                return sqlite3_result_int64(ctx, 0);
            found = static_cast<int64_t>(p) + 1;
            from = static_cast<int64_t>(p) - 1;
        }
    }
    sqlite3_result_int64(ctx, found);
}

void length(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, characterCount(textOf(argv[0])));
}

// ||: NULL operands count as empty texts; an empty result is NULL.
void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Registered with any argument count, so the emitter can flatten a chain of || into one call.
    std::string s;
    for (int k = 0; k < argc; ++k) {
        if (!isNull(argv[k]))
            s += textOf(argv[k]);
    }
    resultText(ctx, s);
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string s = textOf(argv[0]);
    // A NULL search text leaves the text as it is; a NULL or absent replacement deletes each
    // match.
    if (isNull(argv[1]))
        return resultText(ctx, s);
    const std::string from = textOf(argv[1]);
    const std::string to = argc > 2 && !isNull(argv[2]) ? textOf(argv[2]) : std::string();
    std::string out;
    size_t pos = 0;
    // Matches are taken left to right without overlap: the next search starts after the end of the
    // replaced match.
    for (size_t p; (p = s.find(from, pos)) != std::string::npos; pos = p + from.size())
        out.append(s, pos, p - pos).append(to);
    out.append(s, pos, std::string::npos);
    resultText(ctx, out);
}

void trimSides(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::u32string s = decode(textOf(argv[0]));
    // The second argument is a set of characters, not a substring: LTRIM('xyxab', 'xy') gives
    // "ab". Without it only spaces are removed.
    const std::u32string set = argc > 1 ? decode(textOf(argv[1])) : std::u32string(U" ");
    size_t b = 0, e = s.size();
    if (left)
        while (b < e && set.find(s[b]) != std::u32string::npos)
            ++b;
    if (right)
        while (e > b && set.find(s[e - 1]) != std::u32string::npos)
            --e;
    // When every character is in the set, b reaches e and the result is an empty text.
    resultText(ctx, encode(s.substr(b, e - b)));
}

void ltrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSides(ctx, argc, argv, true, false);
}
void rtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSides(ctx, argc, argv, false, true);
}
void trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSides(ctx, argc, argv, true, true);
}

} // namespace

// Each ora_* name is registered once per accepted argument count, matching the counts in
// functionRules; ora_concat takes any count. Every function goes through guarded<...> rather than
// being registered bare.
void registerFunctions(sqlite3* db) {
    registerSqlFunctions(
        db, {
                {"ora_to_char", 1, guarded<toChar>},     {"ora_to_char", 2, guarded<toChar>},
                {"ora_to_date", 1, guarded<toDate>},     {"ora_to_date", 2, guarded<toDate>},
                {"ora_to_number", 1, guarded<toNumber>}, {"ora_to_number", 2, guarded<toNumber>},
                {"ora_trunc", 1, guarded<trunc>},        {"ora_trunc", 2, guarded<trunc>},
                {"ora_round", 1, guarded<round>},        {"ora_round", 2, guarded<round>},
                {"ora_sysdate", 0, guarded<sysdate>},    {"ora_upper", 1, guarded<upper>},
                {"ora_lower", 1, guarded<lower>},        {"ora_substr", 2, guarded<substr>},
                {"ora_substr", 3, guarded<substr>},      {"ora_instr", 2, guarded<instr>},
                {"ora_instr", 3, guarded<instr>},        {"ora_instr", 4, guarded<instr>},
                {"ora_length", 1, guarded<length>},      {"ora_concat", -1, guarded<concat>},
                {"ora_replace", 2, guarded<replace>},    {"ora_replace", 3, guarded<replace>},
                {"ora_ltrim", 1, guarded<ltrim>},        {"ora_ltrim", 2, guarded<ltrim>},
                {"ora_rtrim", 1, guarded<rtrim>},        {"ora_rtrim", 2, guarded<rtrim>},
                {"ora_trim", 1, guarded<trim>},
            });
    // The remaining groups of functions and the translation cache are attached to the same
    // connection before LIKE is configured.
    registerConversions(db);
    registerNumericFunctions(db);
    registerArithmetic(db);
    attachTranslationCache(db);
    // LIKE compares case-sensitively, as Oracle's does.
    char* error = nullptr;
    if (sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, &error) !=
        SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw DatabaseError(
            QStringLiteral("Não foi possível ativar o LIKE sensível a maiúsculas: ") + message);
    }
    sqlite3_stmt* check = nullptr;
    bool caseSensitive = false;
    if (sqlite3_prepare_v2(db, "SELECT 'a' LIKE 'A'", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        caseSensitive = sqlite3_column_int(check, 0) == 0;
    sqlite3_finalize(check);
    if (!caseSensitive)
        throw DatabaseError(
            QStringLiteral("Esta versão do SQLite não permite LIKE sensível a maiúsculas."));
}

} // namespace kovrel::db::oracle
