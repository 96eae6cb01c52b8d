/*
 * Tells whether a field type is numeric: integer, word, float, currency, bytes and auto-increment
 * types count as numeric; all others do not.
 */
#include "db/common/fieldtype.h"

namespace kovrel::db {

bool isNumericType(FieldType type) {
    switch (type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bytes:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

} // namespace kovrel::db
