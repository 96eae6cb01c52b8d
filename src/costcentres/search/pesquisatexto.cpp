/*
 * Finds a cost centre by code or by description through the shared search procedure of dmCadastro,
 * then selects the matching node in the given tree view, reporting several or no matches through
 * the callback.
 */
#include "costcentres/search/pesquisatexto.h"

#include "datamodules/dmCadastro.h"
#include "db/storedproc.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void PesquisaTexto(QTreeWidget& Arvore, int Indice, bool PorCodigo, const QString& Texto,
                   int CodEmpresa, const std::function<void(int, const QString&)>& Aviso) {
    if (Texto.isEmpty())
        return;
    // This procedure object is shared, so all four parameters are overwritten on each call.
    kovrel::db::StoredProc& sp = *dmCadastro->spPesquisaCentroCustos;
    sp.paramByName(QStringLiteral("xTipo")).setAsInteger(Indice);
    // xOrdenacao is 0 for a search by code and 1 for a search by description.
    sp.paramByName(QStringLiteral("xOrdenacao")).setAsInteger(PorCodigo ? 0 : 1);
    sp.paramByName(QStringLiteral("xPesquisa")).setAsString(Texto);
    sp.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(CodEmpresa);
    sp.execProc();
    const QString achado = sp.paramByName(QStringLiteral("xCentroCustos")).asString();
    if (achado.isEmpty()) {
        Aviso(kPesquisaNenhum, QStringLiteral("Este centro de custo não está cadastrado!"));
        return;
    }
    // When several centres match, the first one registered is still selected after the warning.
    if (sp.paramByName(QStringLiteral("xResultado")).asInteger() == 1)
        Aviso(kPesquisaVarios, QStringLiteral("Existe mais de um centro de custo com este "
                                              "código/descrição.<enter>O centro de custo "
                                              "selecionado foi o primeiro cadastrado."));
    Arvore.setFocus();
    // The walk is depth-first over all nodes and stops at the first one whose column 0 equals the
    // returned text. If no node matches, only the focus moves.
    for (QTreeWidgetItemIterator it(&Arvore); *it; ++it)
        if ((*it)->text(0) == achado) {
            Arvore.setCurrentItem(*it);
            break;
        }
}
