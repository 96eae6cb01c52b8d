/*
 * Keeps the main program's grid dialog in one static instance and calls it only when registered.
 */
#include "host/personalizacaogrid.h"

namespace kovrel::host {

PersonalizacaoGrid& PersonalizacaoGrid::instance() {
    static PersonalizacaoGrid personalizacao;
    return personalizacao;
}

void PersonalizacaoGrid::mostra(QWidget& grade) const {
    if (dialogo_)
        dialogo_(grade);
}

} // namespace kovrel::host
