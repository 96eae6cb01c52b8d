#pragma once

#include "db/dataset.h"

// A column the designer totals, right-aligns and number-formats: Smallint,
// Integer, Float, Bytes or AutoInc (narrower than the platform's numeric
// types: Word and Currency are not among them).
inline bool ColunaNumerica(kovrel::db::FieldType Tipo) {
    using kovrel::db::FieldType;
    return Tipo == FieldType::Smallint || Tipo == FieldType::Integer || Tipo == FieldType::Float ||
           Tipo == FieldType::Bytes || Tipo == FieldType::AutoInc;
}
