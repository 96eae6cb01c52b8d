/*
 * Reads a column's declared SQL type into a ColumnDeclaration and derives from it how the column
 * stores values and which field type it reports. parseDeclaration matches one pattern for a type
 * name with an optional "(precision[,scale])", then decides by the upper-cased name. storageRule
 * and fieldTypeFromDeclaration only read what parseDeclaration produced, so a declaration it
 * cannot match ends up as Unknown, with a storage kind of '\0'.
 */
#include "db/common/declaredtype.h"

#include <QRegularExpression>

namespace kovrel::db {

ColumnDeclaration parseDeclaration(const QString& declaration) {
    // The name may hold inner spaces ("DOUBLE PRECISION", "LONG RAW") and is matched lazily, so
    // blanks before "(" stay out of it; the precision takes digits only, and the scale may be
    // negative. For example, " number ( 15 , 2 ) " captures "number", "15" and "2".
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?\))?\s*$)"));
    ColumnDeclaration d;
    const QRegularExpressionMatch m = re.match(declaration);
    if (!m.hasMatch())
        return d;
    const QString base = m.captured(1).toUpper();
    d.base = base;
    // An optional group that did not take part gives an empty capture, so both checks are needed
    // before a number is read.
    const bool hasPrecision = m.hasCaptured(2) && !m.captured(2).isEmpty();
    const bool hasScale = m.hasCaptured(3) && !m.captured(3).isEmpty();
    const int first = hasPrecision ? m.captured(2).toInt() : 0;
    // NUMBER(15,2) gives precision 15, scale 2 and Float; NUMBER(10) gives scale 0 and Integer; a
    // bare NUMBER gives precision 0, no rounding and Float.
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        d.precision = first;
        d.scale = hasScale ? m.captured(3).toInt() : 0;
        d.rounds = hasPrecision;
        // NUMBER(p) and NUMBER(p,0) hold integers; a bare NUMBER any number.
        d.type = hasPrecision && d.scale == 0 ? FieldType::Integer : FieldType::Float;
        return d;
    }
    // Any precision written after these names is ignored.
    if (base == u"INTEGER" || base == u"INT" || base == u"BIGINT" || base == u"SMALLINT") {
        // NUMBER(38) in Oracle.
        d.precision = 38;
        d.rounds = true;
        d.type = base == u"SMALLINT" ? FieldType::Smallint : FieldType::Integer;
        return d;
    }
    if (base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" ||
        base == u"BINARY_DOUBLE") {
        d.type = FieldType::Float;
        return d;
    }
    if (base == u"DATE" || base == u"DATETIME" || base == u"TIMESTAMP") {
        d.type = FieldType::DateTime;
        return d;
    }
    if (base == u"CHAR" || base == u"NCHAR") {
        d.type = FieldType::String;
        d.fixedLength = true;
        // "CHAR" alone holds one character; "CHAR(3)" holds three.
        d.length = hasPrecision ? first : 1;
        return d;
    }
    if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"NVARCHAR2" || base == u"TEXT") {
        d.type = FieldType::String;
        // A VARCHAR2 without a length keeps 0, which storageRule passes on as a size of 0.
        d.length = first;
        return d;
    }
    if (base == u"LONG" || base == u"CLOB" || base == u"NCLOB") {
        d.type = FieldType::Memo;
        return d;
    }
    // Any other name keeps type Unknown, though its base is still recorded.
    if (base == u"BLOB" || base == u"LONG RAW" || base == u"RAW")
        d.type = FieldType::Blob;
    return d;
}

StorageRule storageRule(const ColumnDeclaration& d) {
    switch (d.type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Float:
        // Rounded numbers keep their precision and scale: NUMBER(15,2) gives {'N',15,2} and
        // INTEGER gives {'N',38,0}. FLOAT or a bare NUMBER gives 'F'.
        return {d.rounds ? 'N' : 'F', d.precision, d.scale};
    case FieldType::DateTime:
        return {'D', 0, 0};
    case FieldType::String:
        return {d.fixedLength ? 'C' : 'V', d.length, 0};
    case FieldType::Memo:
        // Memo columns store unlimited text: 'V' with a size of 0.
        return {'V', 0, 0};
    default:
        // Blob and Unknown columns store values unchanged.
        return {};
    }
}

FieldType fieldTypeFromDeclaration(const QString& declaration, int* size) {
    const ColumnDeclaration d = parseDeclaration(declaration);
    *size = d.type == FieldType::String ? d.length : 0;
    return d.type;
}

} // namespace kovrel::db
