#pragma once

#include "db/dataset.h"

namespace kovrel::db {

// The kind of value a field type holds, for readers that turn a field's
// value or text into a number, a date or a flag.
enum class FieldKind { Integer, Float, DateTime, Boolean, Text };

constexpr FieldKind fieldKind(FieldType type) {
    switch (type) {
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::Bytes:
        return FieldKind::Integer;
    case FieldType::Float:
    case FieldType::Currency:
        return FieldKind::Float;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return FieldKind::DateTime;
    case FieldType::Boolean:
        return FieldKind::Boolean;
    default:
        return FieldKind::Text;
    }
}

} // namespace kovrel::db
