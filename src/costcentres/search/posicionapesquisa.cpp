/*
 * Runs the description-search dialog for a tree kind and turns the internal code it returns into a
 * selected node, using spPesquisaCCAvancado to get the node's display text.
 */
#include "costcentres/search/posicionapesquisa.h"

#include "costcentres/search/uPesquisaCentroCusto.h"
#include "datamodules/dmCadastro.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

void PesquisaCentroCustoNaArvore(QTreeWidget& Arvore, int Indice, QLineEdit* Pesquisa) {
    TfPesquisaCentroCusto& pesquisa = fPesquisaCentroCusto();
    // Any Indice other than 0 searches projects.
    if (Indice != 0)
        pesquisa.TipoProjetos();
    else
        pesquisa.TipoContas();
    pesquisa.showModal();
    // Cancelar returns -1, and nothing is selected in that case.
    if (pesquisa.CodigoSelecionado() != -1)
        SelecionaNodoNaArvore(pesquisa.CodigoSelecionado(), Arvore, Indice, Pesquisa);
}

void SelecionaNodoNaArvore(int CodCentroCusto, QTreeWidget& Arvore, int Indice,
                           QLineEdit* Pesquisa) {
    // The shared procedure maps the internal code to the text shown in column 0 of the tree. Its
    // parameters are overwritten on each call.
    kovrel::db::StoredProc& sp = *dmCadastro->spPesquisaCCAvancado;
    sp.paramByName(QStringLiteral("xTipo")).setAsInteger(Indice);
    sp.paramByName(QStringLiteral("xCodCentroCustos")).setAsInteger(CodCentroCusto);
    sp.paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaLogada ? EmpresaLogada->CodEmpresa : 0);
    sp.execProc();
    const QString texto = sp.paramByName(QStringLiteral("xCentroCustos")).asString();
    // An empty result means there is nothing to select. The warning goes to the active form, and
    // the focus moves to Pesquisa only when one was given.
    if (texto.isEmpty()) {
        Mensagem(FormularioAtivo(), QStringLiteral("Este centro de custo não está cadastrado!"),
                 kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 10);
        if (Pesquisa) {
            Pesquisa->setFocus();
            Pesquisa->selectAll();
        }
        return;
    }
    Arvore.setFocus();
    // The first node in depth-first order with that text is selected. If none matches, only the
    // focus changes.
    for (QTreeWidgetItemIterator it(&Arvore); *it; ++it)
        if ((*it)->text(0) == texto) {
            Arvore.setCurrentItem(*it);
            return;
        }
}
