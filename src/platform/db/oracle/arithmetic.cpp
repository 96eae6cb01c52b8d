// Oracle's arithmetic behind the translated statements: decimal numbers,
// dates plus and minus days, texts read as numbers, and chains of + - * /
// and || evaluated left to right.

#include "db/oracle/arithmetic.h"

#include "db/common/errors.h"
#include "db/oracle/datetime.h"
#include "db/oracle/number.h"
#include "db/oracle/sqlvalues.h"

#include <QString>
#include <cmath>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace kovrel::db::oracle {

namespace {

// A value in the middle of + - * / and ||: dates are read from their ISO
// text where arithmetic needs them.
struct Operand {
    enum Kind { Null, Number, Date, Text } kind = Null;
    oracle::Number number;
    DateTime date;
    std::string text;
    bool concatenated = false; // a text made by ||, never a date

    static Operand of(sqlite3_value* v) {
        Operand o;
        if (isNull(v))
            return o;
        if (isNumber(v)) {
            o.kind = Number;
            o.number = oracle::numberOf(v);
        } else {
            o.kind = Text;
            o.text = std::string(rawText(v));
        }
        return o;
    }
    static Operand of(const oracle::Number& n) {
        Operand o;
        o.kind = Number;
        o.number = n;
        return o;
    }
    static Operand of(const DateTime& d) {
        Operand o;
        o.kind = Date;
        o.date = d;
        return o;
    }

    // For arithmetic: a text holding a date is that date, any other a
    // number (ORA-01722 when it is none).
    void read() {
        if (kind != Text)
            return;
        if (!concatenated && parseIsoDate(text, date)) {
            kind = Date;
        } else {
            number = parsed(text);
            kind = Number;
        }
    }

    static oracle::Number parsed(const std::string& text) {
        oracle::Number n;
        if (!parseNumber(text, n))
            oraFail("ORA-01722: invalid number");
        return checkRange(n);
    }

    // For ||: NULL is empty, a date in the session's format.
    std::string asText() const {
        switch (kind) {
        case Null:
            return {};
        case Number:
            return numberText(number);
        case Date:
            return formatDate(date, defaultDateFormat);
        case Text:
            break;
        }
        return text;
    }

    void result(sqlite3_context* ctx) const {
        switch (kind) {
        case Null:
            return sqlite3_result_null(ctx);
        case Number:
            return resultNumber(ctx, number);
        case Date:
            return resultDate(ctx, date);
        case Text:
            return resultText(ctx, text);
        }
    }
};

DateTime addDays(const DateTime& d, const Number& days) {
    // Dates end at the years Oracle has.
    const double seconds = static_cast<double>(toSeconds(d)) + days.value() * 86400.0;
    static const double first = static_cast<double>(toSeconds(DateTime{-4712, 1, 1, 0, 0, 0}));
    static const double last = static_cast<double>(toSeconds(DateTime{9999, 12, 31, 23, 59, 59}));
    if (!(seconds >= first && seconds <= last))
        oraFail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return fromSeconds(days.isInteger ? toSeconds(d) + days.integer * 86400
                                      : static_cast<int64_t>(std::llround(seconds)));
}

[[noreturn]] void dateWhereNumberExpected() {
    oraFail("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
}

// `a op b` for op + - * / with Oracle's date arithmetic: date + days,
// date - days, date - date (days between, with the fraction of a day).
Operand arithmetic(Operand a, char op, Operand b) {
    if (a.kind == Operand::Null || b.kind == Operand::Null)
        return {};
    a.read();
    b.read();
    const bool aDate = a.kind == Operand::Date, bDate = b.kind == Operand::Date;
    switch (op) {
    case '+':
        if (aDate && bDate)
            oraFail("ORA-00975: date + date not allowed");
        if (aDate)
            return Operand::of(addDays(a.date, b.number));
        if (bDate)
            return Operand::of(addDays(b.date, a.number));
        return Operand::of(addNumbers(a.number, b.number));
    case '-':
        if (aDate && bDate) {
            const int64_t seconds = toSeconds(a.date) - toSeconds(b.date);
            if (seconds % 86400 == 0)
                return Operand::of(Number::of(seconds / 86400));
            return Operand::of(Number{false, 0, static_cast<double>(seconds) / 86400.0});
        }
        if (aDate) {
            const Number n = b.number.isInteger ? Number::of(-b.number.integer)
                                                : Number{false, 0, -b.number.real};
            return Operand::of(addDays(a.date, n));
        }
        if (bDate)
            dateWhereNumberExpected();
        return Operand::of(subtractNumbers(a.number, b.number));
    case '*':
        if (aDate || bDate)
            dateWhereNumberExpected();
        return Operand::of(multiplyNumbers(a.number, b.number));
    default: {
        if (aDate || bDate)
            dateWhereNumberExpected();
        const Number& x = a.number;
        const Number& y = b.number;
        if (y.value() == 0)
            oraFail("ORA-01476: divisor is equal to zero");
        if (x.isInteger && y.isInteger &&
            !(x.integer == std::numeric_limits<int64_t>::min() && y.integer == -1) &&
            x.integer % y.integer == 0)
            return Operand::of(Number::of(x.integer / y.integer));
        return Operand::of(roundedResult(x.value() / y.value()));
    }
    }
}

template <char Op> void pair(sqlite3_context* ctx, int, sqlite3_value** argv) {
    arithmetic(Operand::of(argv[0]), Op, Operand::of(argv[1])).result(ctx);
}

// ---- ora_list: operands handed over in groups ----

// A list is a blob: the marker, then per value a type byte and the value
// (8 bytes of an integer or a double, or a 4-byte length and the text).
constexpr char listMarker[] = "\x01kvlist";
constexpr size_t markerSize = sizeof listMarker - 1;

bool isList(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_BLOB &&
           static_cast<size_t>(sqlite3_value_bytes(v)) >= markerSize &&
           std::memcmp(sqlite3_value_blob(v), listMarker, markerSize) == 0;
}

void list(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    std::string blob(listMarker, markerSize);
    for (int k = 0; k < argc; ++k) {
        sqlite3_value* v = argv[k];
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            blob += '\0';
            break;
        case SQLITE_INTEGER: {
            const int64_t i = sqlite3_value_int64(v);
            blob += 'i';
            blob.append(reinterpret_cast<const char*>(&i), sizeof i);
            break;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            blob += 'r';
            blob.append(reinterpret_cast<const char*>(&d), sizeof d);
            break;
        }
        default: {
            const std::string_view t = rawText(v);
            const auto size = static_cast<uint32_t>(t.size());
            blob += 't';
            blob.append(reinterpret_cast<const char*>(&size), sizeof size);
            blob.append(t);
        }
        }
    }
    sqlite3_result_blob(ctx, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

// The operands of ora_calc's arguments, lists unpacked.
std::vector<Operand> operands(int argc, sqlite3_value** argv) {
    std::vector<Operand> out;
    for (int k = 0; k < argc; ++k) {
        if (!isList(argv[k])) {
            out.push_back(Operand::of(argv[k]));
            continue;
        }
        const char* p = static_cast<const char*>(sqlite3_value_blob(argv[k])) + markerSize;
        const char* end = p + (sqlite3_value_bytes(argv[k]) - static_cast<int>(markerSize));
        while (p < end) {
            Operand o;
            const char type = *p++;
            if (type == 'i') {
                int64_t i;
                std::memcpy(&i, p, sizeof i);
                p += sizeof i;
                o = Operand::of(Number::of(i));
            } else if (type == 'r') {
                double d;
                std::memcpy(&d, p, sizeof d);
                p += sizeof d;
                o = Operand::of(Number{false, 0, d});
            } else if (type == 't') {
                uint32_t size;
                std::memcpy(&size, p, sizeof size);
                p += sizeof size;
                o.text.assign(p, size);
                p += size;
                o.kind = size == 0 ? Operand::Null : Operand::Text;
            }
            out.push_back(std::move(o));
        }
    }
    return out;
}

// ora_calc(operators, x0, x1, ...): a chain of + - * / and || ('|') from
// left to right, one operator between each two operands (lists of
// ora_list stand for their values). NULL makes arithmetic NULL and
// counts as an empty text for ||; a date made by the chain is written in
// the session's format when concatenated, a text made by || is read as a
// number by arithmetic.
void calculate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const std::string_view ops = rawText(argv[0]);
    std::vector<Operand> values = operands(argc - 1, argv + 1);
    if (values.empty() || ops.size() != values.size() - 1)
        oraFail("ora_calc: operators and operands do not match");
    Operand value = std::move(values[0]);
    for (size_t k = 0; k < ops.size(); ++k) {
        Operand& next = values[k + 1];
        if (ops[k] == '|') {
            Operand text;
            text.kind = Operand::Text;
            text.concatenated = true;
            text.text = value.asText() + next.asText();
            if (text.text.empty())
                text.kind = Operand::Null;
            value = std::move(text);
        } else {
            value = arithmetic(std::move(value), ops[k], std::move(next));
        }
    }
    value.result(ctx);
}

} // namespace

void registerArithmetic(sqlite3* db) {
    registerSqlFunctions(db, {
                                 {"ora_add", 2, guarded<pair<'+'>>},
                                 {"ora_sub", 2, guarded<pair<'-'>>},
                                 {"ora_mul", 2, guarded<pair<'*'>>},
                                 {"ora_div", 2, guarded<pair<'/'>>},
                                 {"ora_calc", -1, guarded<calculate>},
                                 {"ora_list", -1, guarded<list>},
                             });
}

} // namespace kovrel::db::oracle
