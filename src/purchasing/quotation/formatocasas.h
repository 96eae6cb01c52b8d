#pragma once

#include <QString>

namespace kovrel::purchasing {

// The decimals shown for a decimals setting of quantities or prices: 1,
// 3, 4, 5 or 6 as set; any other value (0 = not set) two.
int casasDecimais(int casas);

// The display format of quantities or prices for a decimals setting,
// with casasDecimais's places.
QString formatoCasasDecimais(int casas);

} // namespace kovrel::purchasing
