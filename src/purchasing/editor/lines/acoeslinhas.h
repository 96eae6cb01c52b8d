#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovrel::db {
class Table;
}

class TEditorLinhas;
struct TItemRetiradoDaOC;

// What the line grid's popup menu and ellipsis buttons do to the current
// line of the purchase-order editor.

// Which entries of the popup (pmItens) are enabled, and whether
// "Observações deste Item" shows.
struct TEstadoMenuItens {
    bool Incluir = false;        // "Adicionar Item de Estoque..."
    bool IncluirServico = false; // "Adicionar Etapa/Serviço..."
    bool ObsItem = false;        // "Observações deste Item"
    bool ObsItemVisivel = false;
    bool Conciliacao = false; // "Conciliação..."
    bool BaixaItem = false;   // "Baixar este Item"
    bool Excluir = false;
};
TEstadoMenuItens EstadoMenuItens(const TEditorLinhas& Editor);

// Clears the temporary delivery details of the line table's current line
// (F_LIMPA_TEMP_DETALHESOC_ITEM), in a transaction of its own unless the
// caller has one open.
void LimpaDetalhesDaLinha(const kovrel::db::Table& Linhas, const QString& NumeroOC);

// "Excluir": a line already invoiced or received is refused (message 26);
// otherwise, on "Sim" to question 59, its delivery details are cleared, in
// mode "A" it is remembered in Retirados (the save frees what it
// attended), a pending manual close of it is dropped, and it is deleted.
// True when the line went.
bool ExcluiLinha(TEditorLinhas& Editor, QList<TItemRetiradoDaOC>& Retirados,
                 QStringList& BaixasManuais);

// "Baixar este Item": a line not yet wholly received or invoiced becomes
// so (both quantities := its quantity) and the order is marked changed;
// its code joins BaixasManuais, whose log entries the save writes with
// the order. True when the line was closed.
bool BaixaLinha(TEditorLinhas& Editor, QStringList& BaixasManuais);
// The log text of a line closed by hand.
QString TextoBaixaManual(const QString& NumeroOC, const QString& Codigo);
// Writes the log entry of each line closed by hand (REGISTRA_LOG for the
// logged user) in the caller's transaction, then empties the list.
void GravaBaixasManuais(QStringList& BaixasManuais, const QString& NumeroOC);

// The project cost centre chosen for the line in the picker.
struct TEscolhaCentroCustos {
    enum Tipo { Nenhum, Centro, Cancelado } tipo = Cancelado; // "none" ticked, a centre, "*"
    int Codigo = 0;
    QString CodigoUsado;
};
// Puts the choice into the line (a centre or none remove the
// authorisation); afterwards the line is in edit state and, with the
// delivery date selected, the authorisation shown is kept.
void AplicaCentroCustosLinha(TEditorLinhas& Editor, const TEscolhaCentroCustos& Escolha);
