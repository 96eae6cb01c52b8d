/*
 * Classifies a requirement's colour alert. With the order date on the 10th and a lead time of 5,
 * the 15th is in time and the 16th is late.
 */
#include "purchasing/requirements/alertacores.h"

namespace progcompras {

Alerta ClassificaAlerta(bool Atendida, const QDate& DataGeracaoOC, const QDate& Hoje,
                        int LeadTime) {
    if (Atendida || !DataGeracaoOC.isValid() || Hoje < DataGeracaoOC)
        return Alerta::Nenhum;
    return Hoje > DataGeracaoOC.addDays(LeadTime) ? Alerta::Atrasado : Alerta::EmTempo;
}

} // namespace progcompras
