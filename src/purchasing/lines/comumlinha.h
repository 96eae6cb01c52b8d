#pragma once

#include "db/storedproc.h"

#include <QString>
#include <memory>

#include <functional>

class QRadioButton;
namespace kovrel::db {
class Dataset;
}
namespace kovrel::ui {
class Form;
class TDateEdit;
class TDBFind;
class TDBGrid3D;
} // namespace kovrel::ui

// What the item and the service line dialogs both read.
namespace kovrel::purchasing {

// The code and description list of a line dialog or a pick list: the
// read-only grid over `lista` selecting whole rows, the incremental search
// on it, and the two order buttons running `ordena`.
void preparaLista(ui::Form& form, ui::TDBGrid3D& grade, ui::TDBFind& busca, db::Dataset* lista,
                  const QString& campoCodigo, int larguraDescricao, QRadioButton* porCodigo,
                  QRadioButton* porDescricao, std::function<void()> ordena);

// A stored procedure of the ERP connection ("vedezu").
std::unique_ptr<db::StoredProc> procedimentoERP(const char* nome);

// The default delivery date: the order's financial deadline when its
// text holds a date (not empty, "  /  /    " nor "00/00/0000"), else
// today.
void definePrazo(ui::TDateEdit& edit, const QString& prazoFinanceiro);

// XQTDADE of VERIFICAQTDADECOMPRAR: what is still to buy of an item
// ("ITEM") or a service ("SERV").
double qtdadeComprar(int empresa, const QString& codigo, int familia, const char* origem);

// xValorConvertido of V_RETORNAVALORCONVERTIDO, as returned.
double valorConvertido(int moedaItem, int moedaAConverter, double valor);

} // namespace kovrel::purchasing
