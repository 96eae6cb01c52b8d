// The lines of the purchase-order editor: the line table's loads, the grid
// DBGItens with its line editor, and the grid's popup.
#include "purchasing/editor/fOrdemCompra.h"

#include "costcentres/pickers/uSelecionaCentroCustos.h"
#include "db/table.h"
#include "purchasing/editor/lines/acoeslinhas.h"
#include "purchasing/editor/lines/carregalinhas.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/dialogoslinha.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/gradelinhas.h"
#include "purchasing/editor/lines/inclusaolinhas.h"
#include "purchasing/editor/lines/mensagenslinhas.h"
#include "purchasing/editor/lines/posicaolinha.h"
#include "purchasing/editor/lines/substituicaolinha.h"
#include "purchasing/lines/uItemOrdemCompra.h"
#include "purchasing/lines/uPesqItensCompras.h"
#include "purchasing/lines/uServicoOrdem.h"
#include "services/uFENK.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/dbgrid.h"
#include "ui/formregistry.h"
#include "ui/lookupcombo.h"
#include "ui_fOrdemCompra.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

// What the line editor reads and sets of this editor.
class TfOrdemCompra::TLinhasDoEditor : public QObject, public TContextoLinhas {
public:
    // The form is the QObject parent, so Qt deletes this with the form. Members are built in
    // declaration order, so f_ is set before Editor receives *this; keep f_ declared above Editor.
    explicit TLinhasDoEditor(TfOrdemCompra& Form)
        : QObject(&Form), f_(Form), Editor(*Form.TabelaTemporariaOC, *this) {}

    bool SomenteLeitura() const override { return f_.SomenteLeitura; }
    bool Carregando() const override { return f_.Carregando(); }
    bool GradeSomenteLeitura() const override { return f_.ui().DBGItens->isReadOnly(); }
    bool AlterarHabilitado() const override { return f_.ui().sbAlterar->isEnabled(); }
    // The supplier is 0 while the form has no order object.
    int CodFornecedor() const override {
        return f_.OrdemCompra ? f_.OrdemCompra->CodFornecedor : 0;
    }
    QString Modo() const override { return f_.Modo; }
    QString NumeroOC() const override { return f_.NumeroOC; }
    // Marking the lines changed also enables Save, so a line edit alone is enough to allow saving.
    void MarcaItensAlterados() override {
        f_.ItensAlterados = true;
        f_.HabilitaSalvar(true);
    }
    void RetiraAutorizado() override { f_.RetiraAutorizado(); }
    // This restores the text kept by GuardaAutorizadoPor, so it only has meaning after that call
    // has run.
    void MantemAutorizado() override { f_.ui().eAutorizadoPor->setText(f_.AutorizadoPorGuardado); }
    void GuardaAutorizadoPor() override {
        f_.AutorizadoPorGuardado = f_.ui().eAutorizadoPor->text();
    }
    void CalculaTotais() override {
        // The totals walk the lines; the line being edited stays current.
        NaMesmaLinha(*f_.TabelaTemporariaOC, [this] {
            f_.CalculaTotal();
            f_.CalculaTotalFaturado();
        });
    }
    void Modificado() override { f_.Modificado(); }
    std::optional<std::pair<double, double>> SubstituicaoTributaria(const QString& CodIE,
                                                                    int CodFamilia, double Preco,
                                                                    double Qtdade, double IPI,
                                                                    double ICMS) const override {
        // The supplier is the order's, or 0 without one; the optional result of
        // SubstituicaoDaLinha is passed through unchanged.
        return SubstituicaoDaLinha(CodFornecedor(), CodIE, CodFamilia, Preco, Qtdade, IPI, ICMS);
    }

private:
    TfOrdemCompra& f_;

public:
    TEditorLinhas Editor;
};

namespace {

// The registered form is found by its type and name. Every caller below checks the pointer and
// does nothing when it is null.
template <class T> T* formulario(const char* nome) {
    return kovrel::ui::Application::instance().forms().find<T>(QString::fromLatin1(nome));
}

} // namespace

// This is valid only after LigaLinhas has created Linhas_.
TEditorLinhas& TfOrdemCompra::EditorLinhas() const {
    return Linhas_->Editor;
}

void TfOrdemCompra::LigaLinhas() {
    Linhas_ = new TLinhasDoEditor(*this);
    // The grid routes its double-click and its edit-button click back to this form's handlers.
    new TGradeLinhas(*ui_->DBGItens, Linhas_->Editor,
                     {[this] { DBGItensDblClick(); }, [this] { DBGItensEditButtonClick(); }});
    connectHandler(pmItens, &QMenu::aboutToShow, [this] { pmItensPopup(); });
    // Each popup action is wired to a member function through its pointer, which keeps the six
    // connections alike.
    const auto liga = [this](QAction* acao, void (TfOrdemCompra::*h)()) {
        connectHandler(acao, &QAction::triggered, [this, h] { (this->*h)(); });
    };
    liga(Incluir1, &TfOrdemCompra::Incluir1Click);
    liga(Incluirservio1, &TfOrdemCompra::Incluirservio1Click);
    liga(miObsItem, &TfOrdemCompra::ObservacaoItem);
    liga(miConciliacao, &TfOrdemCompra::AbreConciliacao);
    liga(miBaixaItem, &TfOrdemCompra::miBaixaItemClick);
    liga(Excluir2, &TfOrdemCompra::Excluir2Click);
}

void TfOrdemCompra::GeraTabelaTemp() {
    ::GeraTabelaTemp(*TabelaTemporariaOC, *OrdemCompra, NumeroOC);
    // Manual write-offs belong to the line set just replaced, so they are emptied whenever the
    // table is rebuilt.
    BaixasManuais.clear();
}

void TfOrdemCompra::AtualizaTabelaTemp() {
    ::AtualizaTabelaTemp(*TabelaTemporariaOC, OrdemCompra ? OrdemCompra->CodFornecedor : 0,
                         NumeroOC);
    BaixasManuais.clear();
}

TOrdemDasLinhas TfOrdemCompra::OrdemDasLinhas() const {
    TOrdemDasLinhas d;
    d.Ordem = OrdemCompra;
    const QVariant moeda = ui_->cbMoeda->keyValue();
    // The currency is the combo's key when it is valid and not null, then the order's currency,
    // then 1. For example, an empty combo and no order give currency 1.
    d.CodMoeda = moeda.isValid() && !moeda.isNull() ? moeda.toInt()
                                                    : (OrdemCompra ? OrdemCompra->CodMoeda : 1);
    d.PrazoFinanceiro = ui_->dePrazoFinanceiro->text();
    d.TextoCCProjeto = ui_->edCCProjeto->text();
    return d;
}

void TfOrdemCompra::pmItensPopup() {
    // One computed state drives every item, and ObsItem also decides whether its item is visible
    // at all.
    const TEstadoMenuItens e = EstadoMenuItens(EditorLinhas());
    Incluir1->setEnabled(e.Incluir);
    Incluirservio1->setEnabled(e.IncluirServico);
    miObsItem->setEnabled(e.ObsItem);
    miObsItem->setVisible(e.ObsItemVisivel);
    miConciliacao->setEnabled(e.Conciliacao);
    miBaixaItem->setEnabled(e.BaixaItem);
    Excluir2->setEnabled(e.Excluir);
}

void TfOrdemCompra::Incluir1Click() {
    // The menu's rule again, whichever way the command came.
    if (!OrdemCompra || !EstadoMenuItens(EditorLinhas()).Incluir)
        return;
    // The dialog is looked up by its registered name; if it is not found, nothing is included.
    if (auto* dialogo = formulario<TfItemOrdemCompra>("fItemOrdemCompra"))
        IncluiItemEstoque(EditorLinhas(), *dialogo, OrdemDasLinhas());
}

void TfOrdemCompra::Incluirservio1Click() {
    // Adding a service uses the same guard as stock items, but checks IncluirServico.
    if (!OrdemCompra || !EstadoMenuItens(EditorLinhas()).IncluirServico)
        return;
    if (auto* dialogo = formulario<TfServicoOrdem>("fServicoOrdem"))
        IncluiServico(EditorLinhas(), *dialogo, OrdemDasLinhas());
}

void TfOrdemCompra::ObservacaoItem() {
    // Shortcuts can arrive while the menu item is disabled, so the state is checked again here.
    if (EstadoMenuItens(EditorLinhas()).ObsItem)
        ::ObservacaoItem(EditorLinhas());
}

void TfOrdemCompra::AbreConciliacao() {
    ::AbreConciliacao(EditorLinhas());
}

void TfOrdemCompra::miBaixaItemClick() {
    // The write-off updates BaixasManuais, which GeraTabelaTemp and AtualizaTabelaTemp clear on
    // the next reload.
    if (EstadoMenuItens(EditorLinhas()).BaixaItem)
        BaixaLinha(EditorLinhas(), BaixasManuais);
}

void TfOrdemCompra::Excluir2Click() {
    // Deleted lines are recorded in ItensRetirados, which the save passes on as g.Retiradas, and
    // the line's entry in BaixasManuais is updated too.
    ExcluiLinha(EditorLinhas(), ItensRetirados, BaixasManuais);
}

void TfOrdemCompra::DBGItensDblClick() {
    // A read-only grid or a missing order ignores the double-click.
    if (ui_->DBGItens->isReadOnly() || !OrdemCompra)
        return;
    // A supplier is required before items can be searched, and the message here is number 29.
    if (OrdemCompra->CodFornecedor == 0) {
        MensagemLinhas(29);
        return;
    }
    if (auto* pesquisa = formulario<TfPesqItensCompras>("fPesqItensCompras"))
        ListagemdosItens(EditorLinhas(), *pesquisa, OrdemDasLinhas());
}

void TfOrdemCompra::DBGItensEditButtonClick() {
    if (ui_->DBGItens->isReadOnly() || !OrdemCompra)
        return;
    if (OrdemCompra->CodFornecedor == 0) {
        // The edit button warns with message 6, not the 29 used by double-click.
        MensagemLinhas(6);
        return;
    }
    TEditorLinhas& editor = EditorLinhas();
    // The selected column decides the action: CODIGO opens the item search, CODUSADOCCPROJETOS
    // opens the cost-centre picker, and any other column does nothing.
    const QString campo = editor.CampoSelecionado();
    if (campo == u"CODIGO") {
        if (auto* pesquisa = formulario<TfPesqItensCompras>("fPesqItensCompras"))
            ListagemdosItens(editor, *pesquisa, OrdemDasLinhas());
    } else if (campo == u"CODUSADOCCPROJETOS") {
        TfSelecionaCentroCustos& seletor = fSelecionaCentroCustos();
        // The picker is set up and shown modally, and its answer is read only after it closes.
        seletor.RecebeCentroCustos(QStringLiteral("PROJETOS"), 1);
        seletor.showModal();
        // When the picker returns "*" and not Nenhum, escolha stays default-constructed.
        TEscolhaCentroCustos escolha;
        if (seletor.Nenhum()) {
            escolha.tipo = TEscolhaCentroCustos::Nenhum;
        } else if (seletor.RetornaCodigo() != u"*") {
            escolha.tipo = TEscolhaCentroCustos::Centro;
            escolha.Codigo = seletor.RetornaCodigo().toInt();
            escolha.CodigoUsado = seletor.RetornaCodigoUsado();
        }
        // The choice is applied in every case, the default one included.
        AplicaCentroCustosLinha(editor, escolha);
    }
}
