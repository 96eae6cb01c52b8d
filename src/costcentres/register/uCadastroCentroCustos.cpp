#include "costcentres/register/uCadastroCentroCustos.h"

#include "costcentres/search/uPesquisaCentroCusto.h"
#include "datamodules/dmCadastro.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

TfCadastroCentroCustos::TfCadastroCentroCustos(QWidget* parent)
    : kovrel::ui::Form(QStringLiteral("fCadastroCentroCustos"), parent) {
    setObjectName(QStringLiteral("fCadastroCentroCustos"));
    setWindowTitle(QStringLiteral(" FENKWin - Centro de custos"));
    ePesquisa = new QLineEdit(this);
    ePesquisa->setObjectName(QStringLiteral("ePesquisa"));
    LigaTrataErro(*this);
    translate();
}

TfCadastroCentroCustos::~TfCadastroCentroCustos() = default;

void TfCadastroCentroCustos::PesquisaCentroCusto(QTreeWidget& Arvore, int Indice) {
    TfPesquisaCentroCusto& pesquisa = fPesquisaCentroCusto();
    if (Indice != 0)
        pesquisa.TipoProjetos();
    else
        pesquisa.TipoContas();
    pesquisa.showModal();
    if (pesquisa.CodigoSelecionado() != -1)
        SelecionaNodo(pesquisa.CodigoSelecionado(), Arvore, Indice);
}

void TfCadastroCentroCustos::SelecionaNodo(int CodCentroCusto, QTreeWidget& Arvore, int Indice) {
    kovrel::db::StoredProc& sp = *dmCadastro->spPesquisaCCAvancado;
    sp.paramByName(QStringLiteral("xTipo")).setAsInteger(Indice);
    sp.paramByName(QStringLiteral("xCodCentroCustos")).setAsInteger(CodCentroCusto);
    sp.paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaLogada ? EmpresaLogada->CodEmpresa : 0);
    sp.execProc();
    const QString texto = sp.paramByName(QStringLiteral("xCentroCustos")).asString();
    if (texto.isEmpty()) {
        Mensagem(FormularioAtivo(), QStringLiteral("Este centro de custo não está cadastrado!"),
                 kovrel::ui::MsgDlgType::Warning, QStringLiteral("FENKWin"), 10);
        if (isVisible()) {
            ePesquisa->setFocus();
            ePesquisa->selectAll();
        }
        return;
    }
    Arvore.setFocus();
    for (QTreeWidgetItemIterator it(&Arvore); *it; ++it)
        if ((*it)->text(0) == texto) {
            Arvore.setCurrentItem(*it);
            return;
        }
}
