/*
 * Maps a decimals setting to the places shown and to a display pattern; for example, 4 gives
 * "#,##0.0000".
 */
#include "purchasing/quotation/formatocasas.h"

namespace kovrel::purchasing {

int casasDecimais(int casas) {
    return casas == 1 || (casas >= 3 && casas <= 6) ? casas : 2;
}

QString formatoCasasDecimais(int casas) {
    return QStringLiteral("#,##0.") + QString(casasDecimais(casas), u'0');
}

} // namespace kovrel::purchasing
