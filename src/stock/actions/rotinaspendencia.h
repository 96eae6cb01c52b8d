#pragma once

#include "stock/actions/itemconciliacao.h"

#include <QString>
#include <functional>

namespace kovrel::db {
class StoredProc;
}

// What the pendency actions and their dialogs share.

// Sets the common inputs of a pendency routine: the current company and
// user, the item's family and code and the document.
void ParametrosPendencia(kovrel::db::StoredProc& Rotina, qint64 CodFamilia, const QString& CodIE,
                         qint64 Doc);

// Reopens the company's item list and puts it on the item.
void ReposicionaItensEstoque(const TItemConciliacao& Item);
// A change begun here ends here: commits on success, rolls back and
// rethrows on failure; inside a running transaction it leaves the end to
// its owner.
void EmTransacao(const std::function<void()>& Alteracao);
