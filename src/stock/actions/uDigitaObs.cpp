/*
 * Memo dialog for an item's observation, capped at kTamanhoMaximo characters. Prepara fills it and
 * sets whether it can be edited, Texto reads it back after the dialog closes, and both buttons
 * close it with their modal results.
 */
#include "stock/actions/uDigitaObs.h"

#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "ui_uDigitaObs.h"

#include <QPlainTextEdit>

namespace {
const QString kNome = QStringLiteral("fDigitaObs");
}

TfDigitaObs::TfDigitaObs(QWidget* parent) : Form(kNome, parent), ui_(new Ui::TfDigitaObs) {
    ui_->setupUi(this);
    lTitulo = ui_->lTitulo;
    eObs = ui_->eObs;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    setCancelButton(btCancelar);
    bindModalResult(btOk, kovrel::ui::mrOk);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    // The memo keeps at most kTamanhoMaximo characters, typed or pasted.
    connectHandler(eObs, &QPlainTextEdit::textChanged, [this] {
        const QString texto = eObs->toPlainText();
        // Cutting the text raises textChanged again, but the text then has exactly the limit, so
        // the handler stops there.
        if (texto.size() > kTamanhoMaximo)
            eObs->setPlainText(texto.left(kTamanhoMaximo));
    });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfDigitaObs::~TfDigitaObs() = default;

void TfDigitaObs::Prepara(const QString& Texto, bool Editando) {
    eObs->setPlainText(Texto.left(kTamanhoMaximo));
    eObs->setReadOnly(!Editando);
    // With a read-only memo only Cancel can close the dialog, so the caller keeps its text.
    btOk->setEnabled(Editando);
}

QString TfDigitaObs::Texto() const {
    return eObs->toPlainText();
}

void TfDigitaObs::formShow() {
    // FormActivate
    eObs->setFocus();
    const int largura = ConfigSistema ? ConfigSistema->LarguraObsItem : 0;
    if (largura > 0) {
        // Sizes follow the configured width in characters: 60 gives a memo of 492 and a window of
        // 537 pixels.
        eObs->setFixedWidth(int(largura * 8.2));
        resize(int(largura * 8.96), height());
    }
    lTitulo->setText(QStringLiteral("Digite aqui a observação para o item selecionado:"));
}
