/*
 * Converts, formats and parses dates and times. A date-time converts to and from a double counting
 * whole days from 30 Dec 1899, with the time of day as the fraction. formatDateTime walks a format
 * string through DateTimeWriter, which expands the named formats in FormatSettings recursively and
 * uses its names and separators. The parsers read numbers and separators with DateScanner, taking
 * the day, month and year order from the short date format. strToDateTime first tries a date with
 * an optional time, then a time alone.
 */
#include "text/exception.h"
#include "text/format.h"

#include <cmath>

namespace kovrel::text {

namespace {

// Day 0 of the double form; an invalid date is also printed as this day.
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMSecsPerDay = 86'400'000;

// Pads but never truncates: month 3 with 2 digits gives "03", with 1 gives "3".
QString number(int value, int minDigits) {
    return QString::number(value).rightJustified(minDigits, u'0');
}

class DateTimeWriter {
public:
    DateTimeWriter(const QDateTime& value, const FormatSettings& fs)
        : date_(value.date()), time_(value.time()), fs_(fs) {
        // An invalid time prints as midnight.
        if (!time_.isValid())
            time_ = QTime(0, 0);
    }

    QString run(QStringView fmt) {
        // An empty format means "C".
        append(fmt.isEmpty() ? QStringView(u"C") : fmt, 0);
        return out_;
    }

private:
    // An invalid date prints as 30 Dec 1899, a Saturday, hence 6. Qt counts Monday 1 to Sunday 7,
    // so % 7 turns Sunday into 0.
    int year() const { return date_.isValid() ? date_.year() : 1899; }
    int month() const { return date_.isValid() ? date_.month() : 12; }
    int day() const { return date_.isValid() ? date_.day() : 30; }
    int dayOfWeek() const { return date_.isValid() ? date_.dayOfWeek() % 7 : 6; } // 0 = Sunday

    // Length of the run of one letter, ignoring case: "yyyy" at 0 gives 4.
    static qsizetype count(QStringView f, qsizetype i) {
        const QChar c = f[i].toUpper();
        qsizetype j = i + 1;
        while (j < f.size() && f[j].toUpper() == c)
            ++j;
        return j - i;
    }

    static bool startsWith(QStringView f, qsizetype i, QStringView what) {
        return f.mid(i).startsWith(what, Qt::CaseInsensitive);
    }

    // Scans on from the hour letters and skips quoted text. The first a-word decides the hour
    // format, and another hour letter before it stops the search. "hh:nn am/pm" is 12-hour, "hh hh
    // am/pm" is not for its first hh.
    bool twelveHourFollows(QStringView f, qsizetype i) const {
        QChar quote;
        for (; i < f.size(); ++i) {
            const QChar c = f[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'a' || c == u'A') {
                return startsWith(f, i, u"am/pm") || startsWith(f, i, u"a/p") ||
                       startsWith(f, i, u"ampm");
            } else if (c == u'h' || c == u'H') {
                return false;
            }
        }
        return false;
    }

    void append(QStringView f, int depth) {
        // Bounds nested named formats, such as a short date format that contains "c", to three
        // levels; deeper levels write nothing.
        if (depth > 2)
            return;
        QChar last;
        bool twelveHour = false;
        qsizetype i = 0;
        while (i < f.size()) {
            QChar c = f[i].toUpper();
            if (c.isLetter() && c.unicode() < 128) {
                // An M that follows an H, with only non-letters between them, means minutes:
                // "hh:mm" gives minutes, "mm/dd" a month. The changed letter is stored in last, so
                // in "hh:mm:ss mm" the last mm, following S, is a month.
                if (c == u'M' && last == u'H')
                    c = u'N';
                last = c;
            }
            switch (c.unicode()) {
            case u'Y': {
                const qsizetype k = count(f, i);
                // One or two letters give the year mod 100 ("24" for 2024), three or more the full
                // year padded to four digits.
                out_ += k <= 2 ? number(year() % 100, 2) : number(year(), 4);
                i += k;
                break;
            }
            case u'M': {
                const qsizetype k = count(f, i);
                // m, mm number; mmm short name; four or more long name; a short name list yields
                // an empty string.
                if (k <= 2)
                    out_ += number(month(), int(k));
                else if (k == 3)
                    out_ += fs_.shortMonthNames.value(month() - 1);
                else
                    out_ += fs_.longMonthNames.value(month() - 1);
                i += k;
                break;
            }
            case u'D': {
                const qsizetype k = count(f, i);
                // d, dd day number; ddd, dddd day names; ddddd short date format; six or more long
                // date format.
                if (k <= 2)
                    out_ += number(day(), int(k));
                else if (k == 3)
                    out_ += fs_.shortDayNames.value(dayOfWeek());
                else if (k == 4)
                    out_ += fs_.longDayNames.value(dayOfWeek());
                else if (k == 5)
                    append(fs_.shortDateFormat, depth + 1);
                else
                    append(fs_.longDateFormat, depth + 1);
                i += k;
                break;
            }
            case u'H': {
                const qsizetype k = count(f, i);
                twelveHour = twelveHourFollows(f, i + k);
                int h = time_.hour();
                // In 12-hour form 0 becomes 12 and 13 becomes 1. Padding stops at two digits
                // whatever the count.
                if (twelveHour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                out_ += number(h, int(std::min<qsizetype>(k, 2)));
                i += k;
                break;
            }
            case u'N': {
                const qsizetype k = count(f, i);
                out_ += number(time_.minute(), int(std::min<qsizetype>(k, 2)));
                i += k;
                break;
            }
            case u'S': {
                const qsizetype k = count(f, i);
                out_ += number(time_.second(), int(std::min<qsizetype>(k, 2)));
                i += k;
                break;
            }
            case u'Z': {
                const qsizetype k = count(f, i);
                // Milliseconds pad to at most three digits.
                out_ += number(time_.msec(), int(std::min<qsizetype>(k, 3)));
                i += k;
                break;
            }
            case u'T': {
                const qsizetype k = count(f, i);
                // t is the short time format, tt or longer the long one.
                append(k == 1 ? fs_.shortTimeFormat : fs_.longTimeFormat, depth + 1);
                i += k;
                break;
            }
            case u'A': {
                const bool pm = time_.hour() >= 12;
                // am/pm and a/p copy the matching half from the format itself, keeping its case:
                // at 15:00 "AM/PM" gives "PM". ampm uses the settings' strings; a lone a is
                // copied.
                if (startsWith(f, i, u"am/pm")) {
                    out_ += f.mid(i + (pm ? 3 : 0), 2);
                    i += 5;
                } else if (startsWith(f, i, u"a/p")) {
                    out_ += f.mid(i + (pm ? 2 : 0), 1);
                    i += 3;
                } else if (startsWith(f, i, u"ampm")) {
                    out_ += pm ? fs_.timePMString : fs_.timeAMString;
                    i += 4;
                } else if (startsWith(f, i, u"aaaa")) {
                    out_ += fs_.longDayNames.value(dayOfWeek());
                    i += 4;
                } else if (startsWith(f, i, u"aaa")) {
                    out_ += fs_.shortDayNames.value(dayOfWeek());
                    i += 3;
                } else {
                    out_ += f[i];
                    ++i;
                }
                break;
            }
            case u'C': {
                i += count(f, i);
                append(fs_.shortDateFormat, depth + 1);
                // Milliseconds are ignored here, so 00:00:00.500 prints the date only.
                if (time_.hour() != 0 || time_.minute() != 0 || time_.second() != 0) {
                    out_ += u' ';
                    append(fs_.longTimeFormat, depth + 1);
                }
                break;
            }
            case u'/':
                // A null separator writes nothing for the slash.
                if (!fs_.dateSeparator.isNull())
                    out_ += fs_.dateSeparator;
                ++i;
                break;
            case u':':
                if (!fs_.timeSeparator.isNull())
                    out_ += fs_.timeSeparator;
                ++i;
                break;
            case u'"':
            case u'\'': {
                // Quoted text is copied without its quotes; an unclosed quote runs to the end, and
                // i then passes the end, which ends the loop.
                const qsizetype end = f.indexOf(f[i], i + 1);
                const qsizetype stop = end < 0 ? f.size() : end;
                out_ += f.mid(i + 1, stop - i - 1);
                i = stop + 1;
                break;
            }
            default:
                // Any other character, a letter not handled above included, is copied as written.
                out_ += f[i];
                ++i;
                break;
            }
        }
    }

    QDate date_;
    QTime time_;
    const FormatSettings& fs_;
    QString out_;
};

// Reading dates and times as the original does: blanks between the parts
// are allowed, the order of day, month and year follows the short date
// format, two-digit years are windowed 50 years back from today.
class DateScanner {
public:
    // Keeps a reference to the text, which must outlive the scanner.
    DateScanner(const QString& text, const FormatSettings& fs) : s_(text), fs_(fs) {}

    // Trailing blanks count as the end.
    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }

    bool scanDate(QDate& date) {
        int n1, n2, n3, l1, l2, l3;
        if (!(scanNumber(n1, l1) && scanChar(fs_.dateSeparator) && scanNumber(n2, l2)))
            return false;
        int y, m, d;
        const int order = dateOrder();
        // With three numbers the short date format gives the order; with two, the year is the
        // current one.
        if (scanChar(fs_.dateSeparator)) {
            if (!scanNumber(n3, l3))
                return false;
            int yearLength;
            switch (order) {
            case 1: // month day year
                y = n3, yearLength = l3, m = n1, d = n2;
                break;
            case 2: // year month day
                y = n1, yearLength = l1, m = n2, d = n3;
                break;
            default:
                y = n3, yearLength = l3, m = n2, d = n1;
                break;
            }
            // A year of at most two digits is windowed. Example: with base 1974, "30" gives 1930,
            // below base, so 2030; "85" gives 1985. "0030" has four digits and stays year 30.
            if (yearLength <= 2) {
                const int base = QDate::currentDate().year() - 50;
                y += base / 100 * 100;
                if (y < base)
                    y += 100;
            }
        } else {
            y = QDate::currentDate().year();
            // Two numbers are day-month only for day-first formats; month-first and year-first
            // formats both read them as month-day.
            if (order == 0)
                d = n1, m = n2;
            else
                m = n1, d = n2;
        }
        // A trailing date separator is accepted.
        scanChar(fs_.dateSeparator);
        skipBlanks();
        if (y < 1 || y > 9999 || !QDate::isValid(y, m, d))
            return false;
        date = QDate(y, m, d);
        return true;
    }

    bool scanTime(QTime& time) {
        int h, m = 0, s = 0, ms = 0, l;
        if (!scanNumber(h, l))
            return false;
        if (scanChar(fs_.timeSeparator)) {
            if (!scanNumber(m, l))
                return false;
            if (scanChar(fs_.timeSeparator)) {
                if (!scanNumber(s, l))
                    return false;
                // Digits after the decimal separator are the raw millisecond count: ".5" is 5 ms.
                if (scanChar(fs_.decimalSeparator) && !scanNumber(ms, l))
                    return false;
            }
        }
        int baseHour = -1;
        // The settings' strings are tried first, then AM and PM, ignoring case. With a suffix the
        // hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15.
        if (scanString(fs_.timeAMString) || scanString(u"AM"))
            baseHour = 0;
        else if (scanString(fs_.timePMString) || scanString(u"PM"))
            baseHour = 12;
        if (baseHour >= 0) {
            if (h == 0 || h > 12)
                return false;
            if (h == 12)
                h = 0;
            h += baseHour;
        }
        skipBlanks();
        if (!QTime::isValid(h, m, s, ms))
            return false;
        time = QTime(h, m, s, ms);
        return true;
    }

private:
    // 0 day-month-year, 1 month-day-year, 2 year-month-day.
    int dateOrder() const {
        // The first D, M or Y letter decides: "yyyy-mm-dd" gives 2, "m/d/yyyy" gives 1; a format
        // without these letters gives 0.
        for (QChar c : fs_.shortDateFormat) {
            switch (c.toUpper().unicode()) {
            case u'D':
                return 0;
            case u'M':
                return 1;
            case u'Y':
                return 2;
            default:
                break;
            }
        }
        return 0;
    }

    void skipBlanks() {
        // Only spaces count as blanks.
        while (pos_ < s_.size() && s_[pos_] == u' ')
            ++pos_;
    }

    bool scanNumber(int& value, int& length) {
        skipBlanks();
        const qsizetype start = pos_;
        int n = 0;
        // Reading stops once the value reaches 1000, so "12345" reads 1234 and leaves "5", which
        // then fails the end test.
        while (pos_ < s_.size() && s_[pos_] >= u'0' && s_[pos_] <= u'9' && n < 1000)
            n = n * 10 + (s_[pos_++].unicode() - u'0');
        length = int(pos_ - start);
        value = n;
        return length > 0;
    }

    bool scanChar(QChar c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool scanString(QStringView what) {
        skipBlanks();
        if (!what.isEmpty() && QStringView(s_).mid(pos_).startsWith(what, Qt::CaseInsensitive)) {
            pos_ += what.size();
            return true;
        }
        return false;
    }

    const QString& s_;
    const FormatSettings& fs_;
    qsizetype pos_ = 0;
};

} // namespace

double toDelphiDateTime(const QDateTime& value) {
    // Only an invalid date gives 0; a valid date with an invalid time converts as midnight.
    if (!value.isValid() && !value.date().isValid())
        return 0;
    const double days = double(kEpoch.daysTo(value.date()));
    const QTime t = value.time().isValid() ? value.time() : QTime(0, 0);
    const double fraction = double(t.msecsSinceStartOfDay()) / double(kMSecsPerDay);
    // Before the epoch the fraction is subtracted: 29 Dec 1899 06:00 gives -1 - 0.25 = -1.25, and
    // 31 Dec 12:00 gives 1.5.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDelphiDateTime(double value) {
    // Rounded to the millisecond as a whole, then split into the day and the
    // time of day; before the epoch the fraction still counts forwards.
    const double total = std::nearbyint(value * double(kMSecsPerDay));
    // NaN, infinity or more than about 3e17 ms either way gives an invalid QDateTime.
    if (!std::isfinite(total) || std::fabs(total) > 3.0e17)
        return {};
    const qint64 ms = qint64(total);
    // Division truncates toward zero. Example: -1.25 gives -108000000 ms, day -1 and 21600000 ms,
    // which is 06:00 on 29 Dec. Between -1 and 0 the day is the epoch itself, so -0.5 reads as 30
    // Dec 12:00.
    const qint64 days = ms / kMSecsPerDay;
    const qint64 time = std::abs(ms) % kMSecsPerDay;
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(time)));
}

QString formatDateTime(const QString& fmt, const QDateTime& value, const FormatSettings& fs) {
    return DateTimeWriter(value, fs).run(fmt);
}

QString dateToStr(const QDate& value, const FormatSettings& fs) {
    // "ddddd" expands to the short date format.
    return formatDateTime(QStringLiteral("ddddd"), QDateTime(value, QTime(0, 0)), fs);
}

QString dateTimeToStr(const QDateTime& value, const FormatSettings& fs) {
    return formatDateTime(QString(), value, fs);
}

bool tryStrToDate(const QString& text, QDate& value, const FormatSettings& fs) {
    DateScanner scanner(text, fs);
    QDate d;
    // Anything but blanks after the date fails, and value is then left unchanged.
    if (!scanner.scanDate(d) || !scanner.atEnd())
        return false;
    value = d;
    return true;
}

QDate strToDate(const QString& text, const FormatSettings& fs) {
    QDate d;
    if (!tryStrToDate(text, d, fs))
        throw EConvertError::invalidDate(text);
    return d;
}

QDateTime strToDateTime(const QString& text, const FormatSettings& fs) {
    QDate d;
    QTime t(0, 0);
    DateScanner scanner(text, fs);
    // A date may stand alone or be followed by a time; anything else after the date falls through
    // to the time-only attempt.
    if (scanner.scanDate(d) && (scanner.atEnd() || (scanner.scanTime(t) && scanner.atEnd())))
        return QDateTime(d, t);
    DateScanner timeOnly(text, fs);
    // A time alone lands on 30 Dec 1899. "12:30" fails as a date, since ":" is not the date
    // separator, and reads as that day at 12:30.
    if (timeOnly.scanTime(t) && timeOnly.atEnd())
        return QDateTime(kEpoch, t);
    throw EConvertError::invalidDateTime(text);
}

} // namespace kovrel::text
