/*
 * Runs the shared cost-centre picker. formShow loads the tree. The insert path then branches by
 * tree (index 0 accounts, 1 projects) and, for projects, by whether the document's type uses
 * apportionment. RecebeCentroCustos clears the document that RecebeDocumento stores, and every
 * apportionment step is gated on rateio_, so only a document received in the current call is ever
 * touched. With apportionment the chosen code becomes the "999999" marker. Without it, the
 * document's lines in progress are replaced by one 100 per cent line for the chosen centre.
 * fSelecionaCentroCustos hands out one instance, found by name or made on first use.
 */
#include "costcentres/pickers/uSelecionaCentroCustos.h"

#include "costcentres/apportionment/uGerenteRateioCC.h"
#include "costcentres/apportionment/uRateioCC.h"
#include "costcentres/tree/uCentroCustos.h"
#include "datamodules/dmDados.h"
#include "datamodules/dmGerenteRateioCC.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "ui/application.h"
#include "ui_uSelecionaCentroCustos.h"

#include <QApplication>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Gives 0 when no user is logged in, and the clearing calls then receive 0.
int usuario() {
    return UsuarioLogado ? UsuarioLogado->CodUsuario : 0;
}

// Hourglass until the end of the scope.
class Ampulheta {
public:
    // Each instance pushes one override cursor and its destructor pops it. Copying is deleted, so
    // pushes and pops stay paired.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

} // namespace

TfSelecionaCentroCustos::TfSelecionaCentroCustos(QWidget* parent)
    : TSeletorCentroCustos(QStringLiteral("fSelecionaCentroCustos"), true, 2, 1) {
    if (parent)
        setParent(parent, windowFlags());
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Expande1 = PopupMenu1->addAction(QStringLiteral("&Expande"));
    Expande1->setObjectName(QStringLiteral("Expande1"));
    connectHandler(Expande1, &QAction::triggered, [this] { Expande1Click(); });
    connectHandler(ui().tvCentroCustos, &QWidget::customContextMenuRequested,
                   [this](const QPoint& p) {
                       // formShow makes Expande1 visible only on the accounts tree, so the context
                       // menu opens nowhere else.
                       if (Expande1->isVisible())
                           PopupMenu1->popup(ui().tvCentroCustos->viewport()->mapToGlobal(p));
                   });
    connectHandler(ui().bInserir, &QPushButton::clicked, [this] { bInserirClick(); });
    connectHandler(ui().tvCentroCustos, &QTreeWidget::itemDoubleClicked,
                   [this] { bInserirClick(); });
    connectHandler(ui().bCancelar, &QPushButton::clicked, [this] { bCancelarClick(); });
    connectHandler(ui().btRateio, &QPushButton::clicked, [this] { btRateioClick(); });
}

TfSelecionaCentroCustos::~TfSelecionaCentroCustos() = default;

void TfSelecionaCentroCustos::RecebeCentroCustos(const QString& Tipo, int Indice) {
    TSeletorCentroCustos::RecebeCentroCustos(Tipo, Indice);
    rateio_ = false;
    tipoDoc_.clear();
    doc_ = numSerie_ = codPessoa_ = 0;
    valor_ = 0;
}

void TfSelecionaCentroCustos::RecebeDocumento(int Doc, int NumSerie, int CodPessoa,
                                              const QString& TipoDoc, double Valor) {
    doc_ = Doc;
    numSerie_ = NumSerie;
    codPessoa_ = CodPessoa;
    tipoDoc_ = TipoDoc;
    valor_ = Valor;
    rateio_ = true;
}

void TfSelecionaCentroCustos::formShow() {
    {
        // The inner block restores the cursor as soon as loading ends, and also when
        // IniciaExibicao throws, because the destructor still runs.
        Ampulheta ampulheta;
        IniciaExibicao();
    }
    // The apportionment button needs both a received document and the projects tree (index 1).
    ui().btRateio->setVisible(rateio_ && Indice() == 1);
    Expande1->setVisible(Indice() == 0);
}

void TfSelecionaCentroCustos::bInserirClick() {
    // The highlighted item is handed to tvCentroCustosChange before the checks below, for the
    // button and the double click alike.
    tvCentroCustosChange(ui().tvCentroCustos->currentItem());
    if (Indice() == 0)
        inserirCCContas();
    else
        inserirCCProjetos();
}

void TfSelecionaCentroCustos::inserirCCContas() {
    // With no centre chosen the dialog still ends with 1, and the caller tells this case apart
    // through Nenhum().
    if (Nenhum()) {
        setModalResult(1);
        return;
    }
    if (PodeInserir(3))
        setModalResult(1);
}

void TfSelecionaCentroCustos::inserirCCProjetos() {
    if (Nenhum()) {
        // Only a document received in this call has lines to clear.
        if (rateio_ && tipoDoc_ != QStringLiteral("CC"))
            LimpaRateioDocumento(EmpresaAtual(), usuario(), tipoDoc_);
        setModalResult(1);
        return;
    }
    // The apportioned path needs a received document and a type for which UtilizaRateio answers
    // true for the current company. Anything else takes the single-centre path.
    if (rateio_ && UtilizaRateio(EmpresaAtual(), tipoDoc_))
        inserirCCProjetosComRateio();
    else
        inserirCCProjetosSemRateio();
}

void TfSelecionaCentroCustos::inserirCCProjetosComRateio() {
    // An empty choice stays empty. Only a chosen centre is replaced by "999999" and "<< Rateio
    // >>".
    if (!CodigoEscolhido().isEmpty()) {
        EscolheCodigo(QStringLiteral("999999"));
        EscolheCodigoUsado(QStringLiteral("<< Rateio >>"));
    }
    setModalResult(1);
}

void TfSelecionaCentroCustos::inserirCCProjetosSemRateio() {
    // A refused pick keeps the dialog open and writes nothing.
    if (!PodeInserir(3))
        return;
    if (rateio_) {
        // The code is taken before the old lines go, so the document keeps it.
        const int codRateio =
            RetornaCodRateio(EmpresaAtual(), doc_, numSerie_, codPessoa_, tipoDoc_);
        // For "CCD" and "CCC" the old lines stay and the new line is added beside them. Every
        // other type is cleared first.
        if (tipoDoc_ != QStringLiteral("CCD") && tipoDoc_ != QStringLiteral("CCC"))
            LimpaRateioDocumento(EmpresaAtual(), usuario(), tipoDoc_);
        // Example: chosen code "12" gives one line for centre 12 at 100 under the apportionment
        // code read above.
        InsereRateio(EmpresaAtual(), codRateio, CodigoEscolhido().toInt(), tipoDoc_, 100);
    }
    setModalResult(1);
}

// Clears only the lines in progress of the document received, in its
// apportionment mode; a picker used without a document deletes nothing.
void TfSelecionaCentroCustos::bCancelarClick() {
    // Only the answer 6 goes on. Any other answer leaves the picker open with nothing cleared.
    if (Confirma(objectName(), QStringLiteral("Confirmação"),
                 QStringLiteral("Deseja cancelar a inserção do Centro de Custos?"), 103) != 6)
        return;
    if (rateio_) {
        const int codRateio =
            CodRateioDocumento(EmpresaAtual(), doc_, numSerie_, codPessoa_, tipoDoc_);
        // A code of 0 skips the clearing, so nothing is deleted for a document without lines.
        if (codRateio != 0)
            LimpaRateioDocumento(EmpresaAtual(), usuario(), tipoDoc_, codRateio);
    }
    EscolheCodigo(QStringLiteral("*"));
    setModalResult(2);
}

void TfSelecionaCentroCustos::btRateioClick() {
    // The apportionment screen is made for this one call and destroyed when the method returns.
    auto tela = std::make_unique<TfRateioCC>();
    tela->DefineEmpresa(EmpresaAtual());
    tela->RecebeDocumento(doc_, numSerie_, codPessoa_, tipoDoc_, valor_);
    tela->PermiteInclusao(true);
    tela->showModal();
    // Insert is enabled again only when the type uses apportionment. inserirCCProjetos checks the
    // same call, so insert then takes the apportioned path.
    if (UtilizaRateio(EmpresaAtual(), tipoDoc_))
        ui().bInserir->setEnabled(true);
}

void TfSelecionaCentroCustos::Expande1Click() {
    QTreeWidgetItem* nodo = ui().tvCentroCustos->currentItem();
    if (!nodo || !Arvore())
        return;
    // A node that already has children is collapsed instead, so the action works as a toggle.
    if (nodo->childCount() > 0) {
        nodo->setExpanded(false);
        return;
    }
    // The tree loads the node's next level first. Updates are off so the collapse and expand
    // repaint once.
    Arvore()->ExpandeNodo(nodo);
    ui().tvCentroCustos->setUpdatesEnabled(false);
    nodo->setExpanded(false);
    ui().tvCentroCustos->expandItem(nodo);
    ui().tvCentroCustos->setUpdatesEnabled(true);
    // Lets the pending repaint run before the handler returns.
    QApplication::processEvents();
}

TfSelecionaCentroCustos& fSelecionaCentroCustos() {
    auto& app = kovrel::ui::Application::instance();
    // The form is looked up by object name first, so every caller shares one instance and whatever
    // state the last call left in it.
    if (auto* f =
            app.forms().find<TfSelecionaCentroCustos>(QStringLiteral("fSelecionaCentroCustos")))
        return *f;
    return *app.createForm<TfSelecionaCentroCustos>();
}
