/*
 * Dialog that lowers the commitment of the pendency under the cursor of dmDados's
 * Empenho_Faltante. On Ok the typed value is checked against that row's EMPENHO, then
 * E_ALTERA_EMPENHO_ITEM runs inside EmTransacao with the common pendency inputs, the document
 * type, the new commitment and a difference derived through the row's COEFSAIDA. A database error
 * is reported and the dialog stays open; success reloads the item list onto the item and closes
 * with mrOk.
 */
#include "stock/actions/uAltEmpenhoItem.h"

#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/regrasempenho.h"
#include "stock/actions/rotinaspendencia.h"
#include "text/exception.h"
#include "ui/numedit.h"
#include "ui_uAltEmpenhoItem.h"

using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fAltEmpenhoItem");
}

TfAltEmpenhoItem::TfAltEmpenhoItem(const TItemConciliacao& Item, QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfAltEmpenhoItem), Item_(Item) {
    ui_->setupUi(this);
    eNovoEmpenho = ui_->eNovoEmpenho;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    // Without a system configuration the edit falls back to whole numbers.
    eNovoEmpenho->setDecimals(ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0);
    setCancelButton(btCancelar);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    // Ok closes only through btOKClick, after validation and the database call succeed; Cancel
    // closes directly.
    connectHandler(btOk, &QPushButton::clicked, [this] { btOKClick(); });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfAltEmpenhoItem::~TfAltEmpenhoItem() = default;

void TfAltEmpenhoItem::Recusa(int Numero, const QString& Texto) {
    Mensagem(kNome, Texto, MsgDlgType::Warning, QStringLiteral("FenkWin"), Numero);
    // Focus and selection return to the edit so the refused value can be retyped at once.
    eNovoEmpenho->setFocus();
    eNovoEmpenho->selectAll();
}

void TfAltEmpenhoItem::btOKClick() {
    // The commitment as the list shows it.
    const kovrel::db::Query& p = *dmDados->Empenho_Faltante;
    const double novo = eNovoEmpenho->value();
    const double empenho = p.fieldByName(QStringLiteral("EMPENHO"))->asFloat();
    // A result of 1 or 2 refuses with its numbered message; any other value goes on to the
    // routine.
    switch (ValidaNovoEmpenho(novo, empenho)) {
    case 1:
        return Recusa(1, QStringLiteral("Quantidade inválida."));
    case 2:
        return Recusa(2, QStringLiteral("Nova quantidade a ser empenhada deve ser menor que a "
                                        "atual."));
    default:
        break;
    }
    try {
        EmTransacao([&] {
            kovrel::db::StoredProc sp(dmDados->Conexao(), QStringLiteral("E_ALTERA_EMPENHO_ITEM"));
            ParametrosPendencia(sp, p.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger(),
                                p.fieldByName(QStringLiteral("CODIE"))->asString(),
                                p.fieldByName(QStringLiteral("DOC"))->asInteger());
            sp.paramByName(QStringLiteral("XTIPODOC"))
                .setAsString(p.fieldByName(QStringLiteral("TIPODOC"))->asString());
            sp.paramByName(QStringLiteral("XNOVOEMPENHO")).setAsFloat(novo);
            // The difference sent is DiferencaEmpenho of the old and new commitment and the row's
            // COEFSAIDA; the new value itself travels in XNOVOEMPENHO.
            sp.paramByName(QStringLiteral("XDIFERENCA"))
                .setAsFloat(DiferencaEmpenho(
                    empenho, novo, p.fieldByName(QStringLiteral("COEFSAIDA"))->asFloat()));
            sp.execProc();
        });
    } catch (const kovrel::Exception& e) {
        // Nothing was written; the dialog stays on the same pendency.
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
        return;
    }
    // The screen refreshes when the dialog closes.
    ReposicionaItensEstoque(Item_);
    // mrOk is set only after the reload, so the item list is already back on the item when the
    // dialog closes.
    setModalResult(kovrel::ui::mrOk);
}
