/*
 * Keeps one replaceable builder for the fixed-style report in a function-local static that stays
 * empty until installed. DefineMontaRelatorioPronto swaps it, and MontaRelatorioPronto runs it or
 * shows the notice.
 */
#include "reportdesigner/designer/montagem.h"

#include "query/wizard/etapasassistente.h"

#include <utility>

namespace {

TMontaRelatorioPronto& prontoInstalada() {
    static TMontaRelatorioPronto f;
    return f;
}

} // namespace

TMontaRelatorioPronto DefineMontaRelatorioPronto(TMontaRelatorioPronto Monta) {
    return std::exchange(prontoInstalada(), std::move(Monta));
}

void MontaRelatorioPronto(TfoCfgRelat& Designer) {
    if (const TMontaRelatorioPronto& f = prontoInstalada())
        f(Designer);
    else
        AvisaEtapaIndisponivel(QStringLiteral("O relatório de formato fixo"));
}
