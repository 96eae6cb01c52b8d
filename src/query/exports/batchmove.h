#pragma once

#include "db/dataset.h"

namespace kovrel::localdb {

class LocalTable;

// A batch move in copy mode: every row of the source, from its first,
// into the open table. Each of the table's fields takes the source field
// of the same name (ignoring case); a field the source lacks stays empty.
// The source's cursor is back on its row afterwards. Returns the number
// of rows copied.
int batchCopy(db::Dataset& source, LocalTable& destination);

} // namespace kovrel::localdb
