#pragma once

#include <QDate>

namespace progcompras {

// How a requirement is painted while the colour alerts are on.
enum class Alerta {
    Nenhum,   // window colours
    EmTempo,  // "Em tempo de compra": between the order date and it plus the lead time
    Atrasado, // "Atrasado": past the order date plus the lead time
};

// Only rows no order attends and that carry an order date (valid) are
// alerted; LeadTime is in days, Hoje the date without time.
Alerta ClassificaAlerta(bool Atendida, const QDate& DataGeracaoOC, const QDate& Hoje, int LeadTime);

} // namespace progcompras
