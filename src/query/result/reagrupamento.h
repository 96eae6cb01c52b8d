#pragma once

#include <QString>
#include <vector>

namespace kovrel::cube {

// The grouped statement `sql` (one SELECT with GROUP BY) grouped by some of
// its select items only: the items `chaves` (by index) as the groups, then
// the items `resumos`, computed again over each group's rows: with a
// HAVING, over the rows of the groups it keeps. Empty when the statement
// is not such a SELECT, or is DISTINCT.
QString reagrupada(const QString& sql, const std::vector<int>& chaves,
                   const std::vector<int>& resumos);

} // namespace kovrel::cube
