/*
 * Converts dates between the DateTime fields, a day count since 1970-01-01, seconds, ISO text and
 * text shaped by a format model such as "DD-MON-RR". formatDate and parseDate both first compile
 * the format into a list of items and then walk it. Formatting appends one piece per item. Parsing
 * moves a Reader cursor through the input and fills fields that start from defaults taken from a
 * caller-given "today". Weekday, day of year, Julian day and ISO week all come from the day count
 * that daysFromCivil and civilFromDays compute on a proleptic Gregorian calendar, and every
 * rejected input or format ends in oraFail.
 */
#include "db/oracle/datetime.h"

#include "db/common/errors.h"

#include <QDateTime>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace kovrel::db::oracle {

namespace {

// Upper-case full names, indexed from 0 = January; formatting and parsing take the first three
// letters as the abbreviation, so there is no separate abbreviation table.
constexpr std::array<const char*, 12> monthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Indexed by weekday(), so 0 is Sunday.
constexpr std::array<const char*, 7> dayNames = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                 "THURSDAY", "FRIDAY", "SATURDAY"};

// Every format or parse failure leaves through here as a DatabaseError whose message text is
// converted from Latin-1.
[[noreturn]] void oraFail(const char* message) {
    throw DatabaseError(QString::fromLatin1(message));
}

// Casts through unsigned char because std::toupper on a negative char (bytes above 127) is
// undefined.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
// Only ASCII digits count, whatever the locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Case-insensitive prefix test used for format elements, literals and names; a text shorter than
// the prefix never matches.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != upper(prefix[i]))
            return false;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date (and back).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Treats January and February as months 13 and 14 of the previous year so the leap day falls
    // at the end of the counted year; for 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306, doe
    // 135080, and 4*146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Floor division into 400-year eras of 146097 days, with negative years rounded down rather
    // than toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within a March-based year: (153*m+2)/5 gives the days before each month in the 31/30
    // pattern that starts at March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil: shifts the count to the same March-based origin, splits it into eras,
// years and days, then maps mp 10 and 11 to January and February of the next year.
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Year within the era, corrected for the leap days of every 4th, 100th and 400th year so the
    // last day of a leap year still falls in that year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int64_t dayNumber(const DateTime& d) {
    return daysFromCivil(d.year, d.month, d.day);
}
int weekday(const DateTime& d) { // 0 = Sunday
    const int64_t n = dayNumber(d);
    // Adding 11 before the second modulo keeps dates before 1970 in 0..6: day 0 gives 4, day -1
    // gives 3.
    return static_cast<int>(((n % 7) + 11) % 7); // 1970-01-01 was a Thursday
}
// 1-based: January 1 gives 1, December 31 of a leap year gives 366.
int dayOfYear(const DateTime& d) {
    return static_cast<int>(dayNumber(d) - daysFromCivil(d.year, 1, 1)) + 1;
}

// The elements of a format model, longest first so that "DDD" is not read
// as "DD" + "D".
enum class El {
    SSSSS,
    SYYYY,
    YYYY,
    RRRR,
    MONTH,
    HH24,
    HH12,
    AMDOT,
    PMDOT,
    YYY,
    DDD,
    MON,
    DAY,
    YY,
    RR,
    MM,
    DD,
    DY,
    HH,
    MI,
    SS,
    AM,
    PM,
    FM,
    FX,
    IW,
    Y,
    D,
    Q,
    J,
    // Not in the pattern table; marks text copied or matched as it stands.
    Literal
};
struct Pattern {
    const char* text;
    El el;
};
// Scanned in order and the first match wins, so each entry has to come before any shorter entry
// that is its prefix, e.g. "HH24" before "HH" and "SSSSS" before "SS".
constexpr Pattern patterns[] = {
    {"SSSSS", El::SSSSS}, {"SYYYY", El::SYYYY}, {"YYYY", El::YYYY}, {"RRRR", El::RRRR},
    {"MONTH", El::MONTH}, {"HH24", El::HH24},   {"HH12", El::HH12}, {"A.M.", El::AMDOT},
    {"P.M.", El::PMDOT},  {"YYY", El::YYY},     {"DDD", El::DDD},   {"MON", El::MON},
    {"DAY", El::DAY},     {"YY", El::YY},       {"RR", El::RR},     {"MM", El::MM},
    {"DD", El::DD},       {"DY", El::DY},       {"HH", El::HH},     {"MI", El::MI},
    {"SS", El::SS},       {"AM", El::AM},       {"PM", El::PM},     {"FM", El::FM},
    {"FX", El::FX},       {"IW", El::IW},       {"Y", El::Y},       {"D", El::D},
    {"Q", El::Q},         {"J", El::J},
};

struct FormatItem {
    El el = El::Literal;
    std::string literal; // Literal: the text to copy or match
    int letterCase = 0;  // names: 0 upper, 1 capitalised, 2 lower (from the format's case)
};

// Splits a format left to right: double-quoted text and each of the characters -/,.;: and space
// become literals, and everything else must start with a pattern or ORA-01821 is thrown. An empty
// format gives an empty list. "DD-Mon-YYYY" gives DD, literal "-", MON with letterCase 1, literal
// "-", YYYY.
std::vector<FormatItem> compileFormat(std::string_view f) {
    std::vector<FormatItem> items;
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '"') {
            // An unterminated quote is a format error; "" adds an empty literal.
            const size_t end = f.find('"', i + 1);
            if (end == std::string_view::npos)
                oraFail("ORA-01821: date format not recognized");
            items.push_back({El::Literal, std::string(f.substr(i + 1, end - i - 1)), 0});
            i = end + 1;
            continue;
        }
        if (std::string_view("-/,.;: ").find(c) != std::string_view::npos) {
            items.push_back({El::Literal, std::string(1, c), 0});
            ++i;
            continue;
        }
        bool matched = false;
        for (const Pattern& p : patterns) {
            if (startsWithNoCase(f.substr(i), p.text)) {
                FormatItem item;
                item.el = p.el;
                // Case comes from the first two characters as written: "MONTH" gives 0, "Month"
                // gives 1, "month" gives 2; non-letters count as upper.
                const bool firstUpper = !std::islower(static_cast<unsigned char>(f[i]));
                const bool secondUpper =
                    i + 1 < f.size() && !std::islower(static_cast<unsigned char>(f[i + 1]));
                item.letterCase = firstUpper ? (secondUpper ? 0 : 1) : 2;
                items.push_back(item);
                i += std::char_traits<char>::length(p.text);
                matched = true;
                break;
            }
        }
        if (!matched)
            oraFail("ORA-01821: date format not recognized");
    }
    return items;
}

// Names are stored upper case, so case 0 returns them unchanged, 1 lowers all but the first letter
// ("MARCH" to "March") and 2 lowers all.
std::string applyCase(std::string_view name, int letterCase) {
    std::string s(name);
    for (size_t i = 0; i < s.size(); ++i) {
        if (letterCase == 2 || (letterCase == 1 && i > 0))
            s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    }
    return s;
}

// Zero-pads to width only while fill is on; after FM the value prints unpadded, so day 7 as DD
// gives "07" or "7".
std::string number(int64_t value, int width, bool fill) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", fill ? width : 1, static_cast<long long>(value));
    return buf;
}

// With fill on, names are padded with blanks to 9 characters, the length of SEPTEMBER and
// WEDNESDAY, so "MAY" gets six trailing spaces.
std::string padName(std::string s, bool fill) {
    if (fill)
        s.resize(std::max<size_t>(s.size(), 9), ' ');
    return s;
}

// ---- parsing ----

struct Reader {
    // Text being parsed; i is the cursor, advanced by every successful read and never moved back.
    std::string_view s;
    size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    // Only the space character counts as a blank.
    void skipBlanks() {
        while (i < s.size() && s[i] == ' ')
            ++i;
    }
    // Up to maxDigits digits, with an optional sign when allowed.
    bool readInt(int maxDigits, int& out, int* digitsRead = nullptr, bool allowSign = false) {
        // Leading blanks are skipped, then at most maxDigits digits are taken, so "20240305" read
        // with 4 yields 2024 and leaves "0305". With no digits it returns false after any blanks
        // and sign were already consumed, and out is left unchanged.
        skipBlanks();
        bool negative = false;
        if (allowSign && i < s.size() && (s[i] == '-' || s[i] == '+')) {
            negative = s[i] == '-';
            ++i;
        }
        int n = 0;
        int64_t v = 0;
        while (i < s.size() && n < maxDigits && isDigit(s[i])) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        // Reported even on failure so the caller can tell a two-digit year from a longer one.
        if (digitsRead)
            *digitsRead = n;
        if (n == 0)
            return false;
        out = static_cast<int>(negative ? -v : v);
        return true;
    }
    // Index of the name in `names` matched by the input (full name or its
    // first three letters), -1 when none.
    template <size_t N>
    int readName(const std::array<const char*, N>& names, bool abbreviationOnly) {
        // Full names are tried for every entry before any abbreviation, so "MARCH" consumes five
        // characters while "Mar-24" matches "MAR" only in the second pass. A full name needs no
        // word boundary, but an abbreviation must be followed by the end or a non-letter, so
        // "Marx" gives -1.
        skipBlanks();
        const std::string_view rest = s.substr(i);
        for (size_t k = 0; k < N; ++k) {
            const std::string_view full(names[k]);
            if (!abbreviationOnly && startsWithNoCase(rest, full)) {
                i += full.size();
                return static_cast<int>(k);
            }
        }
        for (size_t k = 0; k < N; ++k) {
            const std::string_view abbr = std::string_view(names[k]).substr(0, 3);
            if (startsWithNoCase(rest, abbr) && (rest.size() == 3 || !isAlpha(rest[3]))) {
                i += 3;
                return static_cast<int>(k);
            }
        }
        return -1;
    }
};

// Expands a two-digit year around thisYear. Without rr it stays in this century: 75 in 2024 gives
// 2075. With rr, in 2024 30 gives 2030 and 75 gives 1975; in 2075 30 gives 2130 and 75 gives 2075.
int centuryFor(int twoDigits, int thisYear, bool rr) {
    const int century = thisYear / 100 * 100;
    if (!rr)
        return century + twoDigits;
    const int thisTwo = thisYear % 100;
    if (thisTwo < 50)
        return twoDigits < 50 ? century + twoDigits : century - 100 + twoDigits;
    return twoDigits < 50 ? century + 100 + twoDigits : century + twoDigits;
}

} // namespace

// Year 0 is excluded and -4712 is the lowest accepted year, the same range parseDate checks.
bool isValidDate(int year, int month, int day) {
    return year >= -4712 && year <= 9999 && year != 0 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

// Accepts exactly "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS": no sign, no T separator, no trailing
// text. The length check comes first so the fixed indexes in the lambda stay inside t; out is
// written only on success.
bool parseIsoDate(std::string_view t, DateTime& out) {
    auto digits = [&](size_t from, size_t count, int& v) {
        v = 0;
        for (size_t k = from; k < from + count; ++k) {
            if (!isDigit(t[k]))
                return false;
            v = v * 10 + (t[k] - '0');
        }
        return true;
    };
    if (t.size() != 10 && t.size() != 19)
        return false;
    DateTime d;
    if (!digits(0, 4, d.year) || t[4] != '-' || !digits(5, 2, d.month) || t[7] != '-' ||
        !digits(8, 2, d.day))
        return false;
    if (t.size() == 19) {
        if (t[10] != ' ' || !digits(11, 2, d.hour) || t[13] != ':' || !digits(14, 2, d.minute) ||
            t[16] != ':' || !digits(17, 2, d.second))
            return false;
        // Only the time is range-checked here; isValidDate covers the date, rejecting year 0000
        // too.
        if (d.hour > 23 || d.minute > 59 || d.second > 59)
            return false;
    }
    if (!isValidDate(d.year, d.month, d.day))
        return false;
    out = d;
    return true;
}

// Fields are printed as they are, with a zero-padded four-digit year and no validation.
std::string formatIsoText(const DateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second);
    return buf;
}

// Reads forms like "5-MAR-24" or "05-Mar-2024": one or two digits, a dash, three letters matched
// against the month abbreviations, a dash, then exactly two or four digits; the time is midnight.
bool parseDateLiteral(std::string_view t, DateTime& out) {
    // d[d]-mon-yy[yy]
    size_t i = 0;
    int day = 0;
    while (i < t.size() && i < 2 && isDigit(t[i]))
        day = day * 10 + (t[i++] - '0');
    // Needs at least one day digit followed by a dash; "123-MAR-24" fails because only two digits
    // are read.
    if (i == 0 || i >= t.size() || t[i] != '-')
        return false;
    ++i;
    // Makes sure the three month letters and the second dash exist before they are indexed.
    if (i + 4 > t.size() || t[i + 3] != '-')
        return false;
    int month = -1;
    for (int k = 0; k < 12; ++k)
        if (startsWithNoCase(t.substr(i, 3), std::string_view(monthNames[k], 3)))
            month = k + 1;
    if (month < 0)
        return false;
    i += 4;
    const size_t yearDigits = t.size() - i;
    if (yearDigits != 2 && yearDigits != 4)
        return false;
    int year = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
        year = year * 10 + (t[i] - '0');
    }
    // Two-digit years use the RR window around the current year from now(), so the result depends
    // on the clock.
    if (yearDigits == 2)
        year = centuryFor(year, now().year, true);
    if (!isValidDate(year, month, day))
        return false;
    out = DateTime{year, month, day, 0, 0, 0};
    return true;
}

// Seconds since 1970-01-01 00:00:00, negative before it; time fields are added as given, so hour
// 24 would carry into the next day.
int64_t toSeconds(const DateTime& d) {
    return dayNumber(d) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

DateTime fromSeconds(int64_t seconds) {
    // Division truncates toward zero, so a negative remainder is moved into 0..86399 by borrowing
    // a day: -1 becomes 1969-12-31 23:59:59.
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime d;
    civilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest / 60 % 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

// Local time from Qt, truncated to whole seconds.
DateTime now() {
    const QDateTime t = QDateTime::currentDateTime();
    const QDate date = t.date();
    const QTime time = t.time();
    return DateTime{date.year(), date.month(),  date.day(),
                    time.hour(), time.minute(), time.second()};
}

// fill starts on and each FM toggles it, so "FMDD" prints day 5 as "5" and a second FM restores
// padding; FX changes nothing in the output.
std::string formatDate(const DateTime& d, std::string_view format) {
    std::string out;
    bool fill = true;
    for (const FormatItem& f : compileFormat(format)) {
        // Hours 0 and 12 both show as 12; 13 shows as 1.
        const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
        switch (f.el) {
        case El::Literal:
            out += f.literal;
            break;
        case El::FM:
            fill = !fill;
            break;
        case El::FX:
            break;
        case El::SYYYY:
        case El::YYYY:
        case El::RRRR:
            out += number(d.year, 4, fill);
            break;
        case El::YYY:
            out += number(d.year % 1000, 3, fill);
            break;
        case El::YY:
        case El::RR:
            out += number(d.year % 100, 2, fill);
            break;
        case El::Y:
            out += number(d.year % 10, 1, fill);
            break;
        case El::MM:
            out += number(d.month, 2, fill);
            break;
        case El::MON:
            // MON and DY print the first three letters of the name, cased like the element.
            out += applyCase(std::string_view(monthNames[d.month - 1], 3), f.letterCase);
            break;
        case El::MONTH:
            out += padName(applyCase(monthNames[d.month - 1], f.letterCase), fill);
            break;
        case El::DD:
            out += number(d.day, 2, fill);
            break;
        case El::DDD:
            out += number(dayOfYear(d), 3, fill);
            break;
        case El::D:
            out += number(weekday(d) + 1, 1, fill);
            break;
        case El::DY:
            out += applyCase(std::string_view(dayNames[weekday(d)], 3), f.letterCase);
            break;
        case El::DAY:
            out += padName(applyCase(dayNames[weekday(d)], f.letterCase), fill);
            break;
        case El::HH:
        case El::HH12:
            out += number(hour12, 2, fill);
            break;
        case El::HH24:
            out += number(d.hour, 2, fill);
            break;
        case El::MI:
            out += number(d.minute, 2, fill);
            break;
        case El::SS:
            out += number(d.second, 2, fill);
            break;
        case El::SSSSS:
            out += number(d.hour * 3600 + d.minute * 60 + d.second, 5, fill);
            break;
        case El::AM:
        case El::PM:
            // The marker follows the hour, not the element written: with AM in the format, 15:00
            // prints "PM".
            out += applyCase(d.hour < 12 ? "AM" : "PM", f.letterCase);
            break;
        case El::AMDOT:
        case El::PMDOT:
            out += applyCase(d.hour < 12 ? "A.M." : "P.M.", f.letterCase);
            break;
        case El::Q:
            out += number((d.month - 1) / 3 + 1, 1, fill);
            break;
        case El::J:
            // The J day number: 1970-01-01 prints as 2440588.
            out += number(dayNumber(d) + 2440588, 7, fill);
            break;
        case El::IW: {
            // ISO week: the week (Monday first) holding the year's first Thursday is 1.
            const int64_t n = dayNumber(d);
            const int wd = (weekday(d) + 6) % 7; // 0 = Monday
            // Moves to the Thursday of the same Monday-to-Sunday week, whose year owns the week.
            // For Friday 2021-01-01, wd is 4, the Thursday is 2020-12-31 at offset 365, so the
            // week is 365/7+1 = 53.
            DateTime thursday = fromSeconds((n - wd + 3) * 86400);
            const int week =
                static_cast<int>((dayNumber(thursday) - daysFromCivil(thursday.year, 1, 1)) / 7) +
                1;
            out += number(week, 2, fill);
            break;
        }
        }
    }
    return out;
}

// Fields start from defaults: year and month from today, day 1, time midnight. Items consume input
// in order with no backtracking; once the input runs out, the remaining items are skipped, so
// "2024" read with YYYY-MM-DD gives day 1 of today's month in 2024. After the loop all input must
// be used, then the meridian, seconds of day, J and DDD steps apply in that order before the final
// day-of-month check.
DateTime parseDate(std::string_view text, std::string_view format, const DateTime& today) {
    Reader r{text};
    int year = today.year, month = today.month, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfYearValue = 0, secondsOfDay = -1, julian = 0;
    bool pm = false, meridian = false;
    auto need = [&](bool ok) {
        if (!ok)
            oraFail("ORA-01858: a non-numeric character was found where a numeric was expected");
    };
    const std::vector<FormatItem> items = compileFormat(format);
    for (size_t index = 0; index < items.size(); ++index) {
        const FormatItem& f = items[index];
        // FM and FX are still processed after the end; they change nothing when parsing.
        if (r.atEnd() && f.el != El::FM && f.el != El::FX)
            break; // the rest of the format keeps its defaults
        int v = 0, n = 0;
        switch (f.el) {
        case El::FM:
        case El::FX:
            break;
        case El::Literal: {
            r.skipBlanks();
            const std::string_view lit = f.literal;
            // A blank in the format matches any run of blanks, including none, since they were
            // already skipped.
            if (lit == " ")
                break;
            if (lit.size() == 1 &&
                std::string_view("-/,.;:").find(lit[0]) != std::string_view::npos) {
                // Any punctuation matches any punctuation. It may be left
                // out between two numbers written with all their digits,
                // or before a name; a digit where it stands before a name
                // ('2024-03-05' read as DD-MON-RR) is no match.
                if (!r.atEnd() &&
                    std::string_view("-/,.;:").find(r.s[r.i]) != std::string_view::npos)
                    ++r.i;
                else if (!r.atEnd() && isDigit(r.s[r.i]) && index + 1 < items.size() &&
                         (items[index + 1].el == El::MON || items[index + 1].el == El::MONTH ||
                          items[index + 1].el == El::DY || items[index + 1].el == El::DAY))
                    oraFail("ORA-01861: literal does not match format string");
                // With DD-MON-RR, "05MAR24" passes because the missing dash is neither punctuation
                // nor a digit.
                break;
            }
            // Quoted text must match case-insensitively at the cursor.
            if (!startsWithNoCase(r.s.substr(r.i), lit))
                oraFail("ORA-01861: literal does not match format string");
            r.i += lit.size();
            break;
        }
        case El::SYYYY:
        case El::YYYY:
            // Only SYYYY takes a sign, so "-0044" gives year -44 there but fails under YYYY.
            need(r.readInt(4, v, nullptr, f.el == El::SYYYY));
            year = v;
            break;
        case El::RRRR:
        case El::RR:
            need(r.readInt(4, v, &n));
            // RR and RRRR go by the digit count: "24" goes through the RR window, while "1924" and
            // "024" are taken as written, the latter as year 24.
            year = n <= 2 ? centuryFor(v, today.year, true) : v;
            break;
        case El::YYY:
            need(r.readInt(3, v));
            // YYY and Y keep the leading digits of today's year: in 2024 YYY "987" gives 2987 and
            // Y "7" gives 2027.
            year = today.year / 1000 * 1000 + v;
            break;
        case El::YY:
            need(r.readInt(2, v));
            year = centuryFor(v, today.year, false);
            break;
        case El::Y:
            need(r.readInt(1, v));
            year = today.year / 10 * 10 + v;
            break;
        case El::MM:
            r.skipBlanks();
            // MM also accepts a month name, so "MAR" or "March" is read where the format says MM.
            if (!r.atEnd() && isAlpha(r.s[r.i])) {
                const int k = r.readName(monthNames, false);
                if (k < 0)
                    oraFail("ORA-01843: not a valid month");
                month = k + 1;
            } else {
                need(r.readInt(2, month));
            }
            if (month < 1 || month > 12)
                oraFail("ORA-01843: not a valid month");
            break;
        case El::MON:
        case El::MONTH: {
            const int k = r.readName(monthNames, false);
            if (k < 0)
                oraFail("ORA-01843: not a valid month");
            month = k + 1;
            break;
        }
        case El::DD:
            need(r.readInt(2, day));
            // Only 1..31 is checked here; the limit for the month is checked at the end, once year
            // and month are known.
            if (day < 1 || day > 31)
                oraFail("ORA-01847: day of month must be between 1 and last day of month");
            break;
        case El::DDD:
            need(r.readInt(3, dayOfYearValue));
            if (dayOfYearValue < 1 || dayOfYearValue > 366)
                oraFail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
            break;
        case El::D:
            need(r.readInt(1, v));
            if (v < 1 || v > 7)
                oraFail("ORA-01846: not a valid day of the week");
            break;
        case El::DY:
        case El::DAY:
            if (r.readName(dayNames, false) < 0)
                oraFail("ORA-01846: not a valid day of the week");
            break;
        case El::HH:
        case El::HH12:
            need(r.readInt(2, hour));
            if (hour < 1 || hour > 12)
                oraFail("ORA-01849: hour must be between 1 and 12");
            // Marks 12-hour input so the hour is converted after the loop, whether or not an AM/PM
            // marker was read.
            meridian = true;
            break;
        case El::HH24:
            need(r.readInt(2, hour));
            if (hour > 23)
                oraFail("ORA-01850: hour must be between 0 and 23");
            break;
        case El::MI:
            need(r.readInt(2, minute));
            if (minute > 59)
                oraFail("ORA-01851: minutes must be between 0 and 59");
            break;
        case El::SS:
            need(r.readInt(2, second));
            if (second > 59)
                oraFail("ORA-01852: seconds must be between 0 and 59");
            break;
        case El::SSSSS:
            need(r.readInt(5, secondsOfDay));
            if (secondsOfDay > 86399)
                oraFail("ORA-01853: seconds in day must be between 0 and 86399");
            break;
        case El::AM:
        case El::PM:
        case El::AMDOT:
        case El::PMDOT: {
            r.skipBlanks();
            const std::string_view rest = r.s.substr(r.i);
            // Any of the four marker forms is accepted whichever one the format names; only the
            // first letter decides PM.
            if (startsWithNoCase(rest, "A.M.") || startsWithNoCase(rest, "P.M.")) {
                pm = upper(rest[0]) == 'P';
                r.i += 4;
            } else if (startsWithNoCase(rest, "AM") || startsWithNoCase(rest, "PM")) {
                pm = upper(rest[0]) == 'P';
                r.i += 2;
            } else {
                oraFail("ORA-01855: AM/A.M. or PM/P.M. required");
            }
            break;
        }
        case El::Q:
            need(r.readInt(1, v));
            break;
        case El::J:
            // Up to seven digits; 0 stays the value for "not given", so J 0 changes nothing.
            need(r.readInt(7, julian));
            break;
        // IW can be formatted but never parsed.
        case El::IW:
            oraFail("ORA-01820: format code cannot appear in date input format");
        }
    }
    r.skipBlanks();
    // Trailing blanks are allowed; any other leftover input is an error.
    if (!r.atEnd())
        oraFail("ORA-01830: date format picture ends before converting entire input string");
    // Converts the 12-hour clock: 12 AM becomes 0, 12 PM stays 12, 3 PM becomes 15. A marker
    // without HH or HH12 leaves the hour as read.
    if (meridian) {
        hour %= 12;
        if (pm)
            hour += 12;
    }
    // SSSSS replaces any hour, minute and second read separately: 45296 gives 12:34:56.
    if (secondsOfDay >= 0) {
        hour = secondsOfDay / 3600;
        minute = secondsOfDay / 60 % 60;
        second = secondsOfDay % 60;
    }
    // Checked before the J and DDD steps, so it applies to the year from the input or from today
    // even when J replaces that year.
    if (year == 0 || year < -4712 || year > 9999)
        oraFail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    if (julian > 0) {
        // Inverse of J formatting: 2440588 maps back to 1970-01-01; J replaces any year, month and
        // day read, and DDD is not used when J is given.
        DateTime d = fromSeconds((static_cast<int64_t>(julian) - 2440588) * 86400);
        year = d.year;
        month = d.month;
        day = d.day;
    } else if (dayOfYearValue > 0) {
        // Day of year replaces month and day, with the leap year found through February's length:
        // day 60 gives February 29 in 2024 and March 1 in 2023.
        const bool leap = daysInMonth(year, 2) == 29;
        if (dayOfYearValue > (leap ? 366 : 365))
            oraFail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        DateTime d = fromSeconds((daysFromCivil(year, 1, 1) + dayOfYearValue - 1) * 86400);
        month = d.month;
        day = d.day;
    }
    // Catches combinations the DD range check let through, such as 31 with month 4 or 29-FEB in a
    // non-leap year.
    if (day > daysInMonth(year, month))
        oraFail("ORA-01839: date not valid for month specified");
    return DateTime{year, month, day, hour, minute, second};
}

// Blanks are removed and the unit upper-cased, so "mon" and " MM " both truncate to the first of
// the month. Day and coarser units clear the time; HH keeps the hour and MI also keeps the minute.
DateTime truncDate(const DateTime& d, std::string_view format) {
    std::string f;
    for (char c : format)
        if (c != ' ')
            f += upper(c);
    DateTime r{d.year, d.month, d.day, 0, 0, 0};
    if (f == "DD" || f == "DDD" || f == "J")
        return r;
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM")
        return DateTime{d.year, d.month, 1, 0, 0, 0};
    if (f == "YYYY" || f == "SYYYY" || f == "YYY" || f == "YY" || f == "Y" || f == "YEAR" ||
        f == "SYEAR" || f == "RRRR" || f == "RR")
        return DateTime{d.year, 1, 1, 0, 0, 0};
    if (f == "Q")
        return DateTime{d.year, (d.month - 1) / 3 * 3 + 1, 1, 0, 0, 0};
    if (f == "DAY" || f == "DY" || f == "D")
        return fromSeconds((dayNumber(d) - weekday(d)) * 86400);
    if (f == "IW")
        return fromSeconds((dayNumber(d) - (weekday(d) + 6) % 7) * 86400);
    if (f == "HH" || f == "HH12" || f == "HH24")
        return DateTime{d.year, d.month, d.day, d.hour, 0, 0};
    if (f == "MI")
        return DateTime{d.year, d.month, d.day, d.hour, d.minute, 0};
    // Any other unit, including an empty one, is an error.
    oraFail("ORA-01821: date format not recognized");
}

} // namespace kovrel::db::oracle
