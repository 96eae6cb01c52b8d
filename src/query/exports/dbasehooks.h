#pragma once

#include <shapefil.h>

namespace kovrel::localdb {

// shapelib's file hooks with every write, seek, flush and close checked: the
// library itself ignores their failures (a full disk would give a short
// table that looks whole). One table at a time per thread.
SAHooks* checkedDBaseHooks();

// The first failure since the table was created (an errno value), and
// the start of a new table.
int dbaseWriteFailure();
void resetDBaseWriteFailure();

} // namespace kovrel::localdb
