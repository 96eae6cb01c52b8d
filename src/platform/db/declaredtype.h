#pragma once

#include "db/dataset.h"

#include <QString>

namespace kovrel::db {

// The field type of a declared column type ("NUMBER(10,0)", "VARCHAR2(40)",
// "DATE", "LONG", ...); `size` receives the declared length of text types.
// Unknown for an empty or unrecognised declaration.
FieldType fieldTypeFromDeclaration(const QString& declaration, int* size);

} // namespace kovrel::db
