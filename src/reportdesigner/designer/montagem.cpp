#include "reportdesigner/designer/montagem.h"

#include "query/wizard/etapasassistente.h"

#include <utility>

namespace {

TMontaRelatorio& montaInstalada() {
    static TMontaRelatorio f;
    return f;
}

TMontaRelatorioPronto& prontoInstalada() {
    static TMontaRelatorioPronto f;
    return f;
}

} // namespace

TMontaRelatorio DefineMontaRelatorio(TMontaRelatorio Monta) {
    return std::exchange(montaInstalada(), std::move(Monta));
}

TMontaRelatorioPronto DefineMontaRelatorioPronto(TMontaRelatorioPronto Monta) {
    return std::exchange(prontoInstalada(), std::move(Monta));
}

void MontaRelatorio(TfoCfgRelat& Designer, bool Imprimir) {
    if (const TMontaRelatorio& f = montaInstalada())
        f(Designer, Imprimir);
    else
        AvisaEtapaIndisponivel(QStringLiteral("A montagem do relatório"));
}

void MontaRelatorioPronto(TfoCfgRelat& Designer) {
    if (const TMontaRelatorioPronto& f = prontoInstalada())
        f(Designer);
    else
        AvisaEtapaIndisponivel(QStringLiteral("O relatório de formato fixo"));
}
