/*
 * Keeps one process-wide transfer opener, replaced by each registration and empty until the first
 * one.
 */
#include "stock/history/transferenciaitem.h"

namespace {
TAbreTransferenciaItem& abre() {
    static TAbreTransferenciaItem funcao;
    return funcao;
}
} // namespace

void RegistraTransferenciaItem(TAbreTransferenciaItem Abre) {
    abre() = std::move(Abre);
}

const TAbreTransferenciaItem& TransferenciaItem() {
    return abre();
}
