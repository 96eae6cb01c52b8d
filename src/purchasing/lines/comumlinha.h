#pragma once

#include "db/storedproc.h"

#include <QString>
#include <memory>

namespace kovrel::ui {
class TDateEdit;
}

// What the item and the service line dialogs both read.
namespace kovrel::purchasing {

// A stored procedure of the ERP connection ("vedezu").
std::unique_ptr<db::StoredProc> procedimentoERP(const char* nome);

// The default delivery date: the order's financial deadline when its
// text is neither empty nor "  /  /    ", else today.
void definePrazo(ui::TDateEdit& edit, const QString& prazoFinanceiro);

// XQTDADE of VERIFICAQTDADECOMPRAR: what is still to buy of an item
// ("ITEM") or a service ("SERV").
double qtdadeComprar(int empresa, const QString& codigo, int familia, const char* origem);

// xValorConvertido of V_RETORNAVALORCONVERTIDO, as returned.
double valorConvertido(int moedaItem, int moedaAConverter, double valor);

} // namespace kovrel::purchasing
