#pragma once

#include "text/floatformat.h"
#include "text/formatsettings.h"

#include <QDateTime>
#include <QString>
#include <initializer_list>
#include <variant>

namespace kovrel::text {

// Number, date and text conversions with the original run-time library's
// rules (its FormatFloat, Format, FloatToStr, StrToFloat, StrToInt, date
// formatting and parsing), reading the module's FormatSettings. Parsing
// failures raise EConvertError with the original's wording.

// FormatFloat: mask with up to three sections "positive;negative;zero"
// ("#,##0.00", "###,###,##0.00;(###,###,##0.00);0.00", "0.0", ...). The
// decimal value (17 significant digits) is rounded half away from zero. A
// negative value shown by the positive section keeps its minus sign, even
// when it rounds to zero ("-0,00"). An empty mask gives the general format.
QString formatFloat(const QString& mask, double value, const FormatSettings& fs = formatSettings());
// FormatFloat of an extended value: the same rules on the extended value's
// own digits (a value just above a half that its nearest double would put
// below rounds up). An empty mask gives the general format of the double.
QString formatFloatExtended(const QString& mask, long double value,
                            const FormatSettings& fs = formatSettings());

// One argument of format(): integer, floating point or text.
using FormatArg = std::variant<qint64, double, QString>;

// Format: %d %u %x %s %f %e %g %n %m %p with index, '-' justification,
// width and precision, '*' for either taken from the arguments, "%%".
// %f %n %m round the exact value half away from zero to their decimals
// (2 by default, the currency decimals for %m); %e and %g default to 15
// significant digits.
// A missing argument or an argument of the wrong kind raises
// EConvertError ("Format '%s' invalid or incompatible with argument").
QString format(const QString& fmt, std::initializer_list<FormatArg> args,
               const FormatSettings& fs = formatSettings());

// FloatToStr: general format with 15 significant digits (scientific below
// 0.00001 or beyond 15 integer digits).
QString floatToStr(double value, const FormatSettings& fs = formatSettings());

// FloatToStrF with precision (significant digits, at most 17) and digits
// (decimals; the minimum exponent digits for Exponent).
QString floatToStrF(double value, FloatFormat format, int precision, int digits,
                    const FormatSettings& fs = formatSettings());

// StrToFloat: leading and trailing blanks accepted, the module's decimal
// separator, an optional exponent; no thousands separators.
double strToFloat(const QString& text, const FormatSettings& fs = formatSettings());
bool tryStrToFloat(const QString& text, double& value, const FormatSettings& fs = formatSettings());
// StrToFloat into an extended value: the same text, read to the extended
// value nearest to it.
long double strToFloatExtended(const QString& text, const FormatSettings& fs = formatSettings());

// StrToInt: leading blanks accepted, optional sign, "$"/"0x" hexadecimal,
// nothing after the digits; out of range is a conversion error.
int strToInt(const QString& text);
qint64 strToInt64(const QString& text);
bool tryStrToInt(const QString& text, int& value);

// Rounding of the original's Round(): half to even.
qint64 roundHalfEven(double value);

// Dates. The original's date-time is a double: days since 30/12/1899 plus
// the fraction of the day.
double toDelphiDateTime(const QDateTime& value);
QDateTime fromDelphiDateTime(double value);

// FormatDateTime with the original's format letters (d dd ddd dddd ddddd
// m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm "text" 'text' / :).
QString formatDateTime(const QString& fmt, const QDateTime& value,
                       const FormatSettings& fs = formatSettings());
// DateToStr / DateTimeToStr with the short date format (and long time).
QString dateToStr(const QDate& value, const FormatSettings& fs = formatSettings());
QString dateTimeToStr(const QDateTime& value, const FormatSettings& fs = formatSettings());
// StrToDate / StrToDateTime: the short date format's order of day, month
// and year; a two-digit year is windowed as the original does. Invalid
// text raises EConvertError ("'%s' não é uma data válida").
QDate strToDate(const QString& text, const FormatSettings& fs = formatSettings());
QDateTime strToDateTime(const QString& text, const FormatSettings& fs = formatSettings());
bool tryStrToDate(const QString& text, QDate& value, const FormatSettings& fs = formatSettings());

} // namespace kovrel::text
