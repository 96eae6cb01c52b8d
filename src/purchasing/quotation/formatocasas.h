#pragma once

#include <QString>

namespace kovrel::purchasing {

// The display format of quantities or prices for a decimals setting:
// 1, 3, 4, 5 or 6 places; any other value two.
QString formatoCasasDecimais(int casas);

} // namespace kovrel::purchasing
