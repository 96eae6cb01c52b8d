/*
 * Checks date and time text conversion against the default settings, which give dd/mm/yyyy,
 * Portuguese day and month names and Portuguese error messages. The tests cover formatting with
 * format letters, the short date-time text, conversion to and from a day serial with a time
 * fraction, and parsing into dates and date-times. Each parser is checked both on texts it accepts
 * and on texts that must raise EConvertError.
 */
#include "printers.h"
#include "text/exception.h"
#include "text/format.h"

#include <gtest/gtest.h>

using namespace kovrel::text;

namespace {

// The 45 milliseconds make the zzz and z letters show something.
const QDateTime kTuesday(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

TEST(FormatDateTime, FormatLetters) {
    // Expected texts produced by the reference run-time library with pt-BR
    // names and separators.
    const struct {
        // Text in double or single quotes is copied literally, as in the "T" and 'dia' cases.
        const char* fmt;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"ddd, dddd", "ter, terça-feira"},
        {"mmm mmmm", "mar março"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"c", "05/03/2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:n:s", "14:7:9"},
        {"hh:mm", "14:07"}, // m after h is minutes
        {"h am/pm", "2 pm"},
        {"h:nn a/p", "2:07 p"},
        {"hh:nn ampm", "02:07 PM"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-03-05T14:07:09"},
        {"'dia' d", "dia 5"},
        {"y", "24"},
        {"yyy", "2024"},
        {"z", "45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.fmt), kTuesday),
                  QString::fromUtf8(c.expected));
    }
}

// Hours 0 and 12 both show as 12 on the twelve-hour clock; only the am/pm marker tells them apart.
TEST(FormatDateTime, MidnightAndNoonOnTheTwelveHourClock) {
    EXPECT_EQ(formatDateTime(QStringLiteral("h am/pm"), QDateTime(QDate(2024, 3, 5), QTime(0, 30))),
              QStringLiteral("12 am"));
    EXPECT_EQ(
        formatDateTime(QStringLiteral("h am/pm"), QDateTime(QDate(2024, 3, 5), QTime(12, 30))),
        QStringLiteral("12 pm"));
}

// dateTimeToStr adds the time only when it is not exactly midnight.
TEST(DateToStr, ShortDateFormatAndTimeOnlyWhenNotMidnight) {
    EXPECT_EQ(dateToStr(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(dateTimeToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(dateTimeToStr(kTuesday), QStringLiteral("05/03/2024 14:07:09"));
}

// Serial 0 is 1899-12-30 at midnight, the integer part counts days, and the fraction is the part
// of a day, so noon on 2000-01-01 is 36526.5.
TEST(DelphiDateTime, DaysSinceTheEpochPlusTheFraction) {
    const struct {
        QDateTime value;
        double serial;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 45356.0},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0)), 36526.5},
        // Before the epoch the day counts back and the time still forwards.
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& c : cases) {
        // The serial labels any failure, so a broken case can be told apart from the others.
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(toDelphiDateTime(c.value), c.serial);
        EXPECT_EQ(fromDelphiDateTime(c.serial), c.value);
    }
    // Rounded to the millisecond as a whole, which may carry into the next day.
    EXPECT_EQ(fromDelphiDateTime(45000.99999999),
              QDateTime(QDate(2023, 3, 15), QTime(23, 59, 59, 999)));
    // For 45000.99999999, the fraction times 86400000 is 86399999.1 ms, which rounds to
    // 23:59:59.999. For 12.9999999999 it rounds to a full 86400000 ms, so day 12 (1900-01-11)
    // carries over to day 13.
    EXPECT_EQ(fromDelphiDateTime(12.9999999999), QDateTime(QDate(1900, 1, 12), QTime(0, 0)));
    // A round trip keeps kTuesday's milliseconds.
    EXPECT_EQ(fromDelphiDateTime(toDelphiDateTime(kTuesday)), kTuesday);
}

// Blanks around the fields and a trailing separator are allowed, while years are taken as written
// up to 9999.
TEST(StrToDate, AcceptedTexts) {
    // The year is read at run time because a text without a year takes the current year.
    const int year = QDate::currentDate().year();
    const struct {
        const char* text;
        QDate expected;
    } cases[] = {
        {"31/12/2020", QDate(2020, 12, 31)},
        {"1/2/2020", QDate(2020, 2, 1)},
        {" 1 / 2 / 2020 ", QDate(2020, 2, 1)},
        {"01/02/2020/", QDate(2020, 2, 1)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"1/2/9999", QDate(9999, 2, 1)},
        {"1/2", QDate(year, 2, 1)}, // the current year
        {"01/02/10", QDate(2010, 2, 1)},
        {"01/02/99", QDate(1999, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToDate(QString::fromUtf8(c.text)), c.expected);
    }
}

// Two-digit years fall in the hundred years that start 50 years ago.
TEST(StrToDate, TwoDigitYearWindow) {
    // Suppose the current year is 2025: base is 1975, so "75" reads as 1975 and "74" as 2074. base
    // % 100 and (base + 99) % 100 are the two ends of that window.
    const int base = QDate::currentDate().year() - 50;
    for (int yy : {0, 49, 50, 99, base % 100, (base + 99) % 100}) {
        SCOPED_TRACE(yy);
        const QDate d = strToDate(QStringLiteral("01/01/%1").arg(yy, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(d.year() % 100, yy);
        EXPECT_GE(d.year(), base);
        EXPECT_LT(d.year(), base + 100);
    }
}

// These fail for empty fields, a non-leap 29 February, an out-of-range day or month, a separator
// other than '/', trailing text and a five-digit year.
TEST(StrToDate, RejectedTextsRaiseTheConversionError) {
    const char* bad[] = {"",           "x",           "1",          "1/",        "/1/2",
                         "00/00/0000", "  /  /    ",  "29/02/2021", "1/13/2020", "32/01/2020",
                         "1-2-2020",   "01/02/2020x", "1/2/10000"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            strToDate(QString::fromUtf8(text));
            ADD_FAILURE() << "no exception";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' não é uma data válida").arg(QString::fromUtf8(text)));
        }
        // The sentinel shows that a failed tryStrToDate leaves its output untouched.
        QDate d(2001, 1, 1);
        EXPECT_FALSE(tryStrToDate(QString::fromUtf8(text), d));
        EXPECT_EQ(d, QDate(2001, 1, 1));
    }
}

// The order of day, month and year comes from shortDateFormat, and the separator comes from
// dateSeparator.
TEST(StrToDate, OrderFollowsTheShortDateFormat) {
    FormatSettings fs;
    fs.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.dateSeparator = u'-';
    EXPECT_EQ(strToDate(QStringLiteral("2024-03-05"), fs), QDate(2024, 3, 5));
    fs.shortDateFormat = QStringLiteral("mm/dd/yyyy");
    fs.dateSeparator = u'/';
    EXPECT_EQ(strToDate(QStringLiteral("03/05/2024"), fs), QDate(2024, 3, 5));
}

// A text holding only a time gets the serial-zero date, 1899-12-30. PM adds twelve hours, while 12
// AM is midnight.
TEST(StrToDateTime, DateTimeOrTimeAlone) {
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"01/02/2020", QDateTime(QDate(2020, 2, 1), QTime(0, 0))},
        {"01/02/2020 10:20", QDateTime(QDate(2020, 2, 1), QTime(10, 20))},
        {"01/02/2020 10:20:30", QDateTime(QDate(2020, 2, 1), QTime(10, 20, 30))},
        {"01/02/2020 10:20 PM", QDateTime(QDate(2020, 2, 1), QTime(22, 20))},
        {"01/02/2020 12:00 AM", QDateTime(QDate(2020, 2, 1), QTime(0, 0))},
        {"10:20:30", QDateTime(QDate(1899, 12, 30), QTime(10, 20, 30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToDateTime(QString::fromUtf8(c.text)), c.expected);
    }
    // The rejections cover an hour past 23, a missing minute and trailing text; the message
    // differs from the one strToDate raises.
    for (const char* text : {"x", "01/02/2020 25:00", "01/02/2020 10:", "01/02/2020 10:20x"}) {
        SCOPED_TRACE(text);
        try {
            strToDateTime(QString::fromUtf8(text));
            ADD_FAILURE() << "no exception";
        } catch (const kovrel::EConvertError& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("'%1' não é uma data e hora válida").arg(QString::fromUtf8(text)));
        }
    }
}

} // namespace
