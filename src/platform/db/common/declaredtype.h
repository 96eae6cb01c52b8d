#pragma once

#include "db/common/fieldtype.h"

#include <QString>

namespace kovrel::db {

// A declared column type ("NUMBER(15,2)", "VARCHAR2(40)", "CHAR(1)",
// "DATE", "LONG", ...) read as Oracle reads it.
struct ColumnDeclaration {
    FieldType type = FieldType::Unknown;
    QString base;             // the type's name, upper case ("NUMBER", "VARCHAR2")
    int length = 0;           // text types: the declared length, 0 when none
    bool fixedLength = false; // CHAR and NCHAR: blank-padded to their length
    int precision = 0;        // numbers: the declared precision, 0 when none
    int scale = 0;            // numbers: places kept after the point when `rounds`
    bool rounds = false;      // NUMBER(p[,s]) and INTEGER round what they store
};

// How a column stores what is written into it, as the adapter's ora_put
// takes it: 'N' NUMBER(size, scale) rounded and checked, 'F' any number,
// 'D' a date, 'V' text of at most `size` characters (none when 0), 'C'
// blank-padded text of `size`; '\0' stores values as they come.
struct StorageRule {
    char kind = '\0';
    int size = 0;
    int scale = 0;
};
StorageRule storageRule(const ColumnDeclaration& d);

// Unknown type for an empty or unrecognised declaration.
ColumnDeclaration parseDeclaration(const QString& declaration);

// The field type of a declared column type; `size` receives the declared
// length of text types.
FieldType fieldTypeFromDeclaration(const QString& declaration, int* size);

} // namespace kovrel::db
