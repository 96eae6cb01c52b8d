/*
 * Shows and applies the change dialog for one purchase-programming row. AlteraProgramacao checks
 * the list, fills the dialog from the list's current row and snapshots the columns the write
 * depends on. After "Ok" it fills C_ALTERA_PROGCOMPRAS from the dialog and the row, then re-checks
 * the row against the snapshot and runs the procedure in one transaction. The dialog itself caps
 * the note at the column's size and refuses a quantity below the calculated one.
 */
#include "purchasing/requirements/dialogs/uAltProgCompras.h"

#include "datamodules/dmCompra.h"
#include "db/dataset.h"
#include "db/storedproc.h"
#include "purchasing/requirements/dialogs/programacaolida.h"
#include "services/uFENK.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/acoespendencia.h"
#include "text/format.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui_uAltProgCompras.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using kovrel::ui::MsgDlgType;

namespace {
// The dialog's own messages are looked up under this name.
const QString kNome = QStringLiteral("fAltProgCompras");
// The list's messages keep the list's name and caption.
const QString kNomeLista = QStringLiteral("fProgCompras");
const QString kTituloLista = QStringLiteral("FenkWin");

// The Delphi zero date (30/12/1899) and anything before it count as none.
bool DataPreenchida(const kovrel::db::Field& Campo) {
    return !Campo.isNull() && Campo.asDateTime().date() > QDate(1899, 12, 30);
}
} // namespace

TfAltProgCompras::TfAltProgCompras(QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfAltProgCompras) {
    ui_->setupUi(this);
    eCodIE = ui_->eCodIE;
    eData = ui_->eData;
    eEvento = ui_->eEvento;
    eDataLiberacao = ui_->eDataLiberacao;
    neQtdade = ui_->neQtdade;
    deDataGeracaoOC = ui_->deDataGeracaoOC;
    ckLiberado = ui_->ckLiberado;
    mmOBS = ui_->mmOBS;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    // Two decimals, whatever the quantity setting is.
    neQtdade->setDecimals(2);
    connectHandler(btOk, &QPushButton::clicked, [this] { btOkClick(); });
    connectHandler(mmOBS, &QPlainTextEdit::textChanged, [this] { LimitaObs(); });
    setCancelButton(btCancelar);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfAltProgCompras::~TfAltProgCompras() = default;

void TfAltProgCompras::CarregaProgramacao(const kovrel::db::Dataset& Linha) {
    LoadingScope carregando(*this);
    const auto campo = [&Linha](const char* nome) {
        return Linha.fieldByName(QString::fromLatin1(nome));
    };
    // The field's size becomes the note's limit; a size of 0 or less leaves LimitaObs doing
    // nothing.
    TamanhoObs_ = campo("OBS")->size();
    eCodIE->setText(campo("CODIGO")->asString());
    eData->setText(campo("DATA")->asString());
    eEvento->setText(campo("EVENTOGERADOR")->asString());
    // Kept as the floor that btOkClick enforces.
    QtdadeCalculada_ = campo("QTDADE")->asFloat();
    neQtdade->setValue(QtdadeCalculada_);
    // A null date, or one not after the zero date, leaves the editor empty, and AlteraProgramacao
    // then sends NULL.
    if (DataPreenchida(*campo("DATAGERACAOOC")))
        deDataGeracaoOC->setDate(campo("DATAGERACAOOC")->asDateTime().date());
    else
        deDataGeracaoOC->clear();
    // Only the exact text "Sim" counts as released, and the release date is shown only then.
    const bool liberado = campo("LIBERADO")->asString() == u"Sim";
    ckLiberado->setChecked(liberado);
    eDataLiberacao->setText(liberado ? campo("DATALIBERACAO")->asString() : QString());
    mmOBS->setPlainText(campo("OBS")->asString());
}

void TfAltProgCompras::LimitaObs() {
    // Runs on every text change. The trim below changes the text again and re-enters this handler,
    // which returns at once because the text now fits. With a limit of 10, twelve typed characters
    // keep the first ten, with the cursor at the end.
    if (TamanhoObs_ <= 0 || mmOBS->toPlainText().size() <= TamanhoObs_)
        return;
    LoadingScope carregando(*this);
    mmOBS->setPlainText(mmOBS->toPlainText().left(TamanhoObs_));
    mmOBS->moveCursor(QTextCursor::End);
}

void TfAltProgCompras::btOkClick() {
    // Equal counts as enough: with 12.5 calculated, 12.5 and 13 close the dialog, while 12.49
    // shows the warning quoting "12.50".
    if (neQtdade->value() >= QtdadeCalculada_) {
        setModalResult(kovrel::ui::mrOk);
        return;
    }
    MensagemParam(kNome,
                  QStringLiteral("A quantidade não pode ser alterada para menor do que o "
                                 "calculado como necessário (@@1") +
                      kovrel::text::formatFloat(QStringLiteral("0.00"), QtdadeCalculada_) +
                      QStringLiteral(")1@@."),
                  MsgDlgType::Warning, QStringLiteral("Atenção"), 1);
    // The dialog stays open with focus on the quantity.
    neQtdade->setFocus();
}

bool AlteraProgramacao(TfAltProgCompras& Dialogo, const kovrel::db::Dataset& Lista, int Marcadas) {
    // The checks run in order, and the first that fails shows its message and returns false before
    // the dialog opens.
    if (!Lista.active() || Lista.isEmpty()) {
        Mensagem(kNomeLista, QStringLiteral("Não existem registros para serem alterados."),
                 MsgDlgType::Warning, kTituloLista, 8);
        return false;
    }
    if (Marcadas == 0) {
        Mensagem(kNomeLista, QStringLiteral("Nenhuma programação foi selecionada para alteração."),
                 MsgDlgType::Warning, kTituloLista, 9);
        return false;
    }
    // Any non-empty ATENDIDAPOR means an order attends the row.
    if (!Lista.fieldByName(QStringLiteral("ATENDIDAPOR"))->asString().isEmpty()) {
        Mensagem(kNomeLista,
                 QStringLiteral("A programação de compras selecionada já está sendo atendida por "
                                "uma OC.<enter>Não pode ser alterada."),
                 MsgDlgType::Warning, kTituloLista, 10);
        return false;
    }
    // The snapshot comes from the same row the dialog was filled from, before the dialog runs, so
    // changes made elsewhere while it is open are caught at the write.
    Dialogo.CarregaProgramacao(Lista);
    // What the write keeps or checks against: the quantity calculated as
    // needed, the release and its date, the dates and the note the user
    // edited, and that no order attends the row.
    const QList<progcompras::ValorLido> lidos =
        progcompras::LidosDa(Lista, {QStringLiteral("QTDADE"), QStringLiteral("DATAGERACAOOC"),
                                     QStringLiteral("LIBERADO"), QStringLiteral("DATALIBERACAO"),
                                     QStringLiteral("OBS"), QStringLiteral("ATENDIDAPOR")});
    // Cancelling writes nothing.
    if (Dialogo.showModal() != kovrel::ui::mrOk)
        return false;

    kovrel::db::StoredProc sp(dmCompra->Conexao(), QStringLiteral("C_ALTERA_PROGCOMPRAS"));
    const auto param = [&sp](const char* nome) -> kovrel::db::Param& {
        return sp.paramByName(QString::fromLatin1(nome));
    };
    param("XCODPROG").setAsInteger(Lista.fieldByName(QStringLiteral("CODPROG"))->asInteger());
    param("XORIGEM").setAsString(Lista.fieldByName(QStringLiteral("ORIGEM"))->asString());
    param("XQTDADE").setAsFloat(Dialogo.neQtdade->value());
    // An empty order-date editor sends NULL rather than a date.
    if (Dialogo.deDataGeracaoOC->isEmpty())
        param("XDATAGERACAOOC").clear();
    else
        param("XDATAGERACAOOC").setAsDate(Dialogo.deDataGeracaoOC->date());
    if (Dialogo.ckLiberado->isChecked()) {
        param("XLIBERADO").setAsString(QStringLiteral("Sim"));
        const kovrel::db::Field& liberacao = *Lista.fieldByName(QStringLiteral("DATALIBERACAO"));
        // A row that was already released keeps its stored release date; a row released now gets
        // today's date.
        if (Lista.fieldByName(QStringLiteral("LIBERADO"))->asString() == u"Sim")
            param("XDATALIBERACAO").setValue(liberacao.value());
        else
            param("XDATALIBERACAO").setAsDate(QDate::currentDate());
    } else {
        param("XLIBERADO").setAsString(QStringLiteral("Não"));
        // Unchecking also clears the release date.
        param("XDATALIBERACAO").clear();
    }
    param("XOBS").setAsString(Dialogo.mmOBS->toPlainText());
    param("XCODUSUARIO").setAsInteger(UsuarioLogado->CodUsuario);
    // The check and the procedure share one transaction; when the check raises, execProc is never
    // reached.
    EmTransacao([&] {
        // The code and origin are read back from the procedure's parameters, so the check looks at
        // the same row the procedure changes.
        progcompras::ConfereProgramacaoLida(param("XCODPROG").asInteger(),
                                            param("XORIGEM").asString(), lidos);
        sp.execProc();
    });
    return true;
}
