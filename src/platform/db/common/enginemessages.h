#pragma once

#include <QString>

namespace kovrel::db {

// What an error of the database engine or of the Oracle-dialect adapter
// means, in Portuguese, for the user: `raw` is the error's own text
// (SQLite's message, or "ORA-nnnnn: ..." for the Oracle errors the adapter
// raises on values). Empty when the text is none of those. Table and
// column names stay out of the text; the raw text, with its code, is what
// the error log keeps.
QString engineMessageText(const QString& raw);

} // namespace kovrel::db
