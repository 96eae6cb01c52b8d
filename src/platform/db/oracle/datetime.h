#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// Oracle DATE values as the adapter keeps them: ISO text
// "YYYY-MM-DD HH:MM:SS", with Oracle's format models for TO_CHAR,
// TO_DATE and TRUNC. The session language is American: English month and
// day names, default date format DD-MON-RR, weeks starting on Sunday.
namespace kovrel::db::oracle {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// The session's default date format (NLS_DATE_FORMAT).
inline constexpr std::string_view defaultDateFormat = "DD-MON-RR";

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD", checked for a real calendar date.
bool parseIsoDate(std::string_view text, DateTime& out);
inline bool parseIsoDate(const QString& text, DateTime& out) {
    return parseIsoDate(std::string_view(text.toStdString()), out);
}
std::string formatIsoText(const DateTime& d);
inline QString formatIso(const DateTime& d) {
    return QString::fromStdString(formatIsoText(d));
}

// A literal in the form dd-mon-yyyy (or dd-mon-yy), month in English and
// any case, as the ERP writes date literals in SQL.
bool parseDateLiteral(std::string_view text, DateTime& out);

// Seconds since 1970-01-01 00:00:00, for date arithmetic.
int64_t toSeconds(const DateTime& d);
DateTime fromSeconds(int64_t seconds);
bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);

// The local time now, to the second.
DateTime now();

// TO_CHAR(date, format). Raises DatabaseError with Oracle's message for a
// format it does not recognise.
std::string formatDate(const DateTime& d, std::string_view format);

// TO_DATE(text, format); fields missing from the text take Oracle's
// defaults (this year, this month, day 1, midnight). Raises DatabaseError
// with Oracle's message when the text does not fit the format.
DateTime parseDate(std::string_view text, std::string_view format, const DateTime& today);

// TRUNC(date, format): 'DD' (default), 'MM'/'MONTH', 'YYYY'/'YEAR',
// 'DAY' (the week's Sunday), 'IW', 'Q', 'HH', 'MI' and their synonyms.
DateTime truncDate(const DateTime& d, std::string_view format);

} // namespace kovrel::db::oracle
