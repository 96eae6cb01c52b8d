#pragma once

#include <QString>
#include <QStringList>

// Literals converted while a statement is translated, as Oracle converts
// them when it parses the statement.
namespace kovrel::db::oracle {

// A text literal as a number: the SQL of the number, false when the text
// is no number (the conversion is then left to run time, where it raises
// ORA-01722 if it is reached).
bool numberFromText(const QString& text, QString& sql);

// A text literal as a date in the session's format (DD-MON-RR): the ISO
// text, false when it is no date there (left to run time as above).
bool dateFromText(const QString& text, QString& iso);

// A numeric literal of the statement as SQLite reads it; raises
// ORA-01426 for one beyond NUMBER's range, 0 for one below it.
QString numberLiteral(const QString& text);

// Text literals compared with each other compare blank-padded: each
// padded with blanks to the longest, so that SQLite's comparison gives
// Oracle's answer.
void padToLongest(QStringList& values);

// A text literal compared with a CHAR(length) column: padded with blanks
// (or its trailing blanks cut) to the column's length, as the column
// stores its values.
QString paddedTo(const QString& value, int length);

} // namespace kovrel::db::oracle
