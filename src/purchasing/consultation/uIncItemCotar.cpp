/*
 * Runs the dialog that picks one stock item and a quantity for the price consultation's list. The
 * caller sets the mode and whether services are allowed, may preload an item with
 * CarregaItemCotar, shows the dialog, and reads back CodigoItem, CodFamiliaItem and QtdadeItem
 * once it closes with mrOk. A code typed and left is looked up through the CAD_ACHAIESOMENTECODIGO
 * procedure, and the search button fills the same fields. OK closes the dialog only when
 * ValidaItemCotar passes.
 */
#include "purchasing/consultation/uIncItemCotar.h"

#include "datamodules/dmEstoque.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui/numedit.h"
#include "ui_uIncItemCotar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fIncItemCotar");
const QString kTitulo = QStringLiteral("FENKWin");
} // namespace

TfIncItemCotar::TfIncItemCotar(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TfIncItemCotar) {
    ui_->setupUi(this);
    rbItem = ui_->rbItem;
    rbServico = ui_->rbServico;
    lCodigo = ui_->lCodigo;
    eCodigo = ui_->eCodigo;
    eDescricao = ui_->eDescricao;
    btPesq = ui_->btPesq;
    btOK = ui_->btOK;
    btCancelar = ui_->btCancelar;
    neQtdade = ui_->neQtdade;
    // Cancel closes with mrCancel without validating; only OK goes through ValidaItemCotar.
    setCancelButton(btCancelar);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    // Leaving the code field triggers the lookup; eCodigoExit skips it while an item is being
    // loaded or when the field is disabled.
    connectHandler(eCodigo, &QLineEdit::editingFinished, [this] { eCodigoExit(); });
    connectHandler(btPesq, &QPushButton::clicked, [this] { btPesqClick(); });
    connectHandler(btOK, &QPushButton::clicked, [this] { btOKClick(); });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfIncItemCotar::~TfIncItemCotar() = default;

void TfIncItemCotar::CarregaItemCotar(const QString& Tipo, const QString& Codigo,
                                      const QString& Descricao, int CodFamilia, double Qtdade) {
    // Carregando and the loading scope keep eCodigoExit from looking up the code while the fields
    // are being filled.
    Carregando = true;
    LoadingScope carregando(*this);
    // Any other Tipo leaves the radio buttons as they were; formShow sets rbItem again only
    // outside mode "A".
    if (Tipo == u"Item")
        rbItem->setChecked(true);
    eCodigo->setText(Codigo);
    eDescricao->setText(Descricao);
    neQtdade->setValue(Qtdade);
    // The family code is not on screen, so it is kept here for CodFamiliaItem.
    this->CodFamilia = CodFamilia;
    Carregando = false;
}

QString TfIncItemCotar::CodigoItem() const {
    return eCodigo->text();
}

double TfIncItemCotar::QtdadeItem() const {
    return neQtdade->value();
}

void TfIncItemCotar::formShow() {
    Carregando = false;
    // AjustaDecimais
    const int casas = ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0;
    // Only 1 or 3 to 6 decimals are taken from the configuration; anything else, such as 0 or 2 or
    // a missing configuration, gives 2.
    neQtdade->setDecimals(casas == 1 || (casas >= 3 && casas <= 6) ? casas : 2);
    // The item's identity can be edited only in mode "I"; in "A" only the quantity stays editable.
    const bool inclusao = Modo == u"I";
    for (QWidget* w : {static_cast<QWidget*>(rbItem), static_cast<QWidget*>(rbServico),
                       static_cast<QWidget*>(lCodigo), static_cast<QWidget*>(eCodigo),
                       static_cast<QWidget*>(eDescricao), static_cast<QWidget*>(btPesq)})
        w->setEnabled(inclusao);
    rbServico->setVisible(ServicosPermitidos);
    // Every mode except "A" starts from an empty item; "A" keeps what CarregaItemCotar loaded.
    if (Modo != u"A") {
        // InicializaItem
        LimpaItem();
        rbItem->setChecked(true);
        lCodigo->setText(QStringLiteral("Item:"));
        eCodigo->setFocus();
    } else {
        neQtdade->setFocus();
    }
}

void TfIncItemCotar::done(int result) {
    // FormClose
    ServicosPermitidos = true;
    Form::done(result);
}

void TfIncItemCotar::LimpaItem() {
    CodFamilia = 0;
    eCodigo->clear();
    eDescricao->clear();
    neQtdade->setValue(0);
}

void TfIncItemCotar::eCodigoExit() {
    if (Carregando || !eCodigo->isEnabled())
        return;
    // A blank code clears the description, family and quantity instead of leaving the last item's
    // data.
    if (EstaEmBranco(eCodigo->text()))
        LimpaItem();
    else
        BuscaItem();
}

void TfIncItemCotar::BuscaItem() {
    kovrel::db::StoredProc sp(dmEstoque->Conexao(), QStringLiteral("CAD_ACHAIESOMENTECODIGO"));
    sp.paramByName(QStringLiteral("XCODIE")).setAsString(eCodigo->text());
    sp.paramByName(QStringLiteral("XCODEMPRESA")).setAsInteger(EmpresaLogada->CodEmpresa);
    sp.execProc();
    // The procedure marks an inactive or unknown item with "*" as its description, and the fields
    // are then cleared.
    if (sp.paramByName(QStringLiteral("XDESCRICAO")).asString() == u"*") {
        Mensagem(kNome, QStringLiteral("Item inativo ou não cadastrado no sistema."),
                 MsgDlgType::Warning, kTitulo, 3);
        LimpaItem();
        return;
    }
    // The code is written back from the procedure's output, so the field shows the code as the
    // database returns it.
    eCodigo->setText(sp.paramByName(QStringLiteral("XCODIE")).asString());
    CodFamilia = static_cast<int>(sp.paramByName(QStringLiteral("XCODFAMILIA")).asInteger());
    eDescricao->setText(sp.paramByName(QStringLiteral("XDESCRICAO")).asString());
    neQtdade->setFocus();
}

void TfIncItemCotar::btPesqClick() {
    const std::optional<TItemEstoqueEscolhido> item = PesquisaItemEstoqueAvulsa();
    // A cancelled search leaves the fields unchanged.
    if (!item)
        return;
    eCodigo->setText(item->CodIE);
    CodFamilia = item->CodFamilia;
    eDescricao->setText(item->Descricao);
    neQtdade->setFocus();
}

bool TfIncItemCotar::ValidaItemCotar() {
    // Both code and description must be set, so a code typed without a successful lookup fails
    // here.
    if (eCodigo->text().isEmpty() || eDescricao->text().isEmpty()) {
        Mensagem(
            kNome,
            QStringLiteral("Preencha os dados do item a cotar. Use o botão de pesquisa '...' !"),
            MsgDlgType::Warning, kTitulo, 1);
        btPesq->setFocus();
        return false;
    }
    // Written as "not greater than 0" so zero and negative quantities are both rejected.
    if (!(neQtdade->value() > 0)) {
        Mensagem(kNome, QStringLiteral("A quantidade deve ser maior que 0 (zero)!"),
                 MsgDlgType::Warning, kTitulo, 2);
        neQtdade->setFocus();
        return false;
    }
    return true;
}

void TfIncItemCotar::btOKClick() {
    // An invalid item leaves the dialog open with the focus on the field to fix.
    if (ValidaItemCotar())
        setModalResult(kovrel::ui::mrOk);
}
