#pragma once

#include <QString>
#include <vector>

namespace kovrel::cube {

// The grouped statement `sql` (one SELECT with GROUP BY) grouped by some of
// its select items only: the items `chaves` (by index) as the groups, then
// the items `resumos`, computed again over each group's rows. Empty when
// the statement is not such a SELECT or has a HAVING condition, whose
// groups would change with the grouping.
QString reagrupada(const QString& sql, const std::vector<int>& chaves,
                   const std::vector<int>& resumos);

} // namespace kovrel::cube
