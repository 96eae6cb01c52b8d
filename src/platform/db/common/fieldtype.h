#pragma once

namespace kovrel::db {

// Field types as the original's database layer reports them.
enum class FieldType {
    Unknown,
    String,
    Smallint,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    Bytes,
    AutoInc,
    Memo,
    Blob,
};

// True for the types the report designer treats as numeric.
bool isNumericType(FieldType type);

} // namespace kovrel::db
