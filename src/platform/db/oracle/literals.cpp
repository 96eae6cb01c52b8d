/*
 * Converts literals during translation: text to a number or date, numeric literals to fit NUMBER's
 * range, and blank-padding for text comparisons. Parse failures give false or the unchanged text
 * rather than an error, except checkRange's ORA-01426.
 */
#include "db/oracle/literals.h"

#include "db/common/errors.h"
#include "db/oracle/datetime.h"
#include "db/oracle/number.h"

#include <cmath>

namespace kovrel::db::oracle {

bool numberFromText(const QString& text, QString& sql) {
    Number n;
    // Only integral results convert, so "1.5" gives false and "2.0" gives 2.
    if (!parseNumber(text.toStdString(), n) || !n.isInteger)
        return false; // a fraction keeps its decimal digits at run time
    sql = QString::number(n.integer);
    return true;
}

bool dateFromText(const QString& text, QString& iso) {
    try {
        // A DatabaseError from parsing becomes false. defaultDateFormat and now() supply the
        // format and the reference time.
        iso = formatIso(parseDate(text.toStdString(), defaultDateFormat, now()));
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

QString numberLiteral(const QString& text) {
    Number n;
    // Below NUMBER's smallest magnitude a literal is zero.
    if (parseNumber(text.toStdString(), n) && checkRange(n).isInteger && !n.isInteger)
        return QStringLiteral("0");
    return text;
}

void padToLongest(QStringList& values) {
    qsizetype longest = 0;
    for (const QString& v : values)
        longest = std::max(longest, v.size());
    for (QString& v : values)
        v = v.leftJustified(longest, u' ');
}

QString paddedTo(const QString& value, int length) {
    QString v = value;
    // Trailing blanks are cut only down to length, and leftJustified does not truncate. So ("abc
    // ", 3) gives "abc", ("ab", 4) gives "ab  ", and a longer non-blank value stays longer.
    while (v.size() > length && v.endsWith(u' '))
        v.chop(1);
    return v.leftJustified(length, u' ');
}

} // namespace kovrel::db::oracle
