/*
 * Quantity dialog that accepts a value above 0 and up to a maximum its caller sets. The maximum is
 * held in fixed point at four decimals and shown in the edit on each showing; Ok hands the typed
 * text and that maximum to ValidaQuantidadeDestinar, whose result either closes with mrOk or picks
 * the warning.
 */
#include "stock/actions/uAutorizaCheckListPos.h"

#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/regrasempenho.h"
#include "text/format.h"
#include "ui/numedit.h"
#include "ui_uAutorizaCheckListPos.h"

using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fAutorizaCheckListPos");
}

TfAutorizaCheckListPos::TfAutorizaCheckListPos(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfAutorizaCheckListPos) {
    ui_->setupUi(this);
    neQtdade = ui_->neQtdade;
    lQtdade = ui_->lQtdade;
    btOk = ui_->btOk;
    btCancela = ui_->btCancela;
    neQtdade->setDecimals(4);
    // An emptied quantity is told apart from 0 ("Informe uma quantidade.").
    neQtdade->setEmptyAllowed(true);
    setCancelButton(btCancela);
    bindModalResult(btCancela, kovrel::ui::mrCancel);
    connectHandler(btOk, &QPushButton::clicked, [this] { btOkClick(); });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfAutorizaCheckListPos::~TfAutorizaCheckListPos() = default;

void TfAutorizaCheckListPos::DefineQuantidadeMaxima(double Quantidade) {
    // Stored scaled by 10,000, so 12.5 becomes 125000 and the comparisons are made on integers.
    Maximo_ = PontoFixo4(Quantidade);
}

double TfAutorizaCheckListPos::Quantidade() const {
    return neQtdade->value();
}

void TfAutorizaCheckListPos::formShow() {
    // The maximum is turned back to a decimal for the edit, 125000 showing 12.5, so accepting as
    // offered takes the whole maximum.
    neQtdade->setText(kovrel::text::floatToStr(double(Maximo_) / 10000.0));
    neQtdade->selectAll();
    neQtdade->setFocus();
}

void TfAutorizaCheckListPos::btOkClick() {
    // Indexed by the validator's result; slot 0 is never shown because 0 closes first.
    static const char* const textos[] = {"", "Informe uma quantidade.", "Quantidade inválida.",
                                         "A quantidade digitada é maior do que a possível de se "
                                         "autorizar."};
    const int recusa = ValidaQuantidadeDestinar(neQtdade->text(), Maximo_);
    if (recusa == 0) {
        setModalResult(kovrel::ui::mrOk);
        return;
    }
    Mensagem(kNome, QString::fromUtf8(textos[recusa]), MsgDlgType::Warning,
             QStringLiteral("FenkWin"), recusa);
    neQtdade->setFocus();
}
