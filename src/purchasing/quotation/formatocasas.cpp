#include "purchasing/quotation/formatocasas.h"

namespace kovrel::purchasing {

QString formatoCasasDecimais(int casas) {
    if (casas == 1 || (casas >= 3 && casas <= 6))
        return QStringLiteral("#,##0.") + QString(casas, u'0');
    return QStringLiteral("#,##0.00");
}

} // namespace kovrel::purchasing
