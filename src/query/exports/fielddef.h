#pragma once

#include "db/dataset.h"

#include <QString>

namespace kovrel::localdb {

// One column of a table to create. Size counts only for strings (the
// width in characters); the other types have their format's own width.
struct FieldDef {
    QString name;
    db::FieldType type = db::FieldType::String;
    int size = 0;
};

} // namespace kovrel::localdb
