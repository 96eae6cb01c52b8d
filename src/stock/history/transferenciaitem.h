#pragma once

#include <QString>
#include <functional>

// The main form's menu entry whose level allows internal transfers (2).
inline constexpr const char* kItemMenuTransferenciaInterna = "mnuTransferenciaInterna";

// The item history's "Transferência" opens the transfer between storage
// locations on that item. The transfer lies above the histories (it shows
// the location history itself), so it registers how it is opened here.
using TAbreTransferenciaItem = std::function<void(int CodFamilia, const QString& CodIE)>;
void RegistraTransferenciaItem(TAbreTransferenciaItem Abre);
// Empty until the transfer has registered itself.
const TAbreTransferenciaItem& TransferenciaItem();
