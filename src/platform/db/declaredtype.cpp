/*
 * Turns a column's declared type text, a type name with an optional (precision) or (precision,
 * scale), into a FieldType, and writes the declared length through size for string types only;
 * every other result leaves size 0. Text the pattern does not match, and names not listed, give
 * Unknown.
 */
#include "db/declaredtype.h"

#include <QRegularExpression>

namespace kovrel::db {

FieldType fieldTypeFromDeclaration(const QString& declaration, int* size) {
    // The lazy name group keeps inner spaces, so "DOUBLE PRECISION" and "LONG RAW" match as one
    // name; "NUMBER(10,2)" captures 10 and 2.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"));
    *size = 0;
    const QRegularExpressionMatch m = re.match(declaration);
    if (!m.hasMatch())
        return FieldType::Unknown;
    // Upper-casing makes "varchar2(20)" match like "VARCHAR2(20)", giving String with size 20.
    const QString base = m.captured(1).toUpper();
    const bool hasPrecision = m.hasCaptured(2) && !m.captured(2).isEmpty();
    const bool hasScale = m.hasCaptured(3) && !m.captured(3).isEmpty();
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        // NUMBER(p) and NUMBER(p,0) hold integers; a bare NUMBER any number.
        if (hasPrecision && (!hasScale || m.captured(3).toInt() == 0))
            return FieldType::Integer;
        return FieldType::Float;
    }
    if (base == u"INTEGER" || base == u"INT" || base == u"BIGINT")
        return FieldType::Integer;
    if (base == u"SMALLINT")
        return FieldType::Smallint;
    if (base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" ||
        base == u"BINARY_DOUBLE")
        return FieldType::Float;
    if (base == u"DATE" || base == u"DATETIME" || base == u"TIMESTAMP")
        return FieldType::DateTime;
    if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR2" ||
        base == u"NCHAR" || base == u"TEXT") {
        *size = hasPrecision ? m.captured(2).toInt() : 0;
        return FieldType::String;
    }
    if (base == u"LONG" || base == u"CLOB" || base == u"NCLOB")
        return FieldType::Memo;
    if (base == u"BLOB" || base == u"LONG RAW" || base == u"RAW")
        return FieldType::Blob;
    return FieldType::Unknown;
}

} // namespace kovrel::db
