/*
 * Dialog that lowers the commitment of the pendency under dmDados's Empenho_Faltante cursor and
 * can hand what it frees to another document short of the same item. Each showing calls
 * FormActivate, which keeps the current commitment in Empenho_ and reopens dmDados's shared
 * qEmpenhoFaltanteOF for the pendency to fill the destination lookup. Typing keeps the difference
 * box equal to commitment minus new value. Ok validates, checks a chosen destination's shortage,
 * then runs the OF routine with a destination or the plain one without, inside EmTransacao, and
 * closes.
 */
#include "stock/actions/uAltEmpenhoItemOF.h"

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
#include "text/format.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui_uAltEmpenhoItemOF.h"

using kovrel::db::Query;
using kovrel::ui::MsgDlgType;

namespace {
const QString kNome = QStringLiteral("fAltEmpenhoItemOF");
}

TfAltEmpenhoItemOF::TfAltEmpenhoItemOF(const TItemConciliacao& Item, QWidget* parent)
    : Form(kNome, parent), ui_(new Ui::TfAltEmpenhoItemOF), Item_(Item) {
    ui_->setupUi(this);
    eNovoEmpenho = ui_->eNovoEmpenho;
    eDiferenca = ui_->eDiferenca;
    dblucbDocumento = ui_->dblucbDocumento;
    btOk = ui_->btOk;
    btCancelar = ui_->btCancelar;
    // The query belongs to dmDados and is only borrowed; the destructor closes it.
    qEmpenhoFaltanteOF = dmDados->FindComponent<Query>(QStringLiteral("qEmpenhoFaltanteOF"));
    const int casas = ConfigSistema ? ConfigSistema->CasasDecimaisQtdade : 0;
    eNovoEmpenho->setDecimals(casas);
    eDiferenca->setDecimals(casas);
    dblucbDocumento->setListSource(qEmpenhoFaltanteOF);
    dblucbDocumento->setKeyField(QStringLiteral("DOC"));
    // The lookup's key is the document number; the list shows number, type and shortage.
    dblucbDocumento->setListField(QStringLiteral("DOC;TIPODOC;QTDADEFALTANTE"));
    setCancelButton(btCancelar);
    bindModalResult(btCancelar, kovrel::ui::mrCancel);
    connectHandler(btOk, &QPushButton::clicked, [this] { btOKClick(); });
    connectChange(eNovoEmpenho, &QLineEdit::textChanged, [this] { eNovoEmpenhoChange(); });
    TTradutor tradutor;
    tradutor.NomeBanco = QStringLiteral("vedezu");
    tradutor.TraduzForm(*this);
    LigaTrataErro(*this);
}

TfAltEmpenhoItemOF::~TfAltEmpenhoItemOF() {
    // The combo is detached before the shared query closes, so it no longer reads the closed list.
    dblucbDocumento->setListSource(nullptr);
    qEmpenhoFaltanteOF->close();
}

void TfAltEmpenhoItemOF::formShow() {
    FormActivate();
}

void TfAltEmpenhoItemOF::FormActivate() {
    const Query& p = *dmDados->Empenho_Faltante;
    // Read once per showing; every later check and the live difference compare with this value,
    // not with the field.
    Empenho_ = p.fieldByName(QStringLiteral("EMPENHO"))->asFloat();
    qEmpenhoFaltanteOF->close();
    qEmpenhoFaltanteOF->paramByName(QStringLiteral("xCodEmpresa"))
        .setAsInteger(EmpresaAtual()->CodEmpresa);
    qEmpenhoFaltanteOF->paramByName(QStringLiteral("xCodFamilia"))
        .setAsInteger(p.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
    qEmpenhoFaltanteOF->paramByName(QStringLiteral("xCodIE"))
        .setAsString(p.fieldByName(QStringLiteral("CODIE"))->asString());
    qEmpenhoFaltanteOF->paramByName(QStringLiteral("xDoc"))
        .setAsInteger(p.fieldByName(QStringLiteral("DOC"))->asInteger());
    qEmpenhoFaltanteOF->open();
    // No destination is picked at first, which means the plain routine unless the user chooses
    // one.
    dblucbDocumento->setKeyValue(QVariant());
    eNovoEmpenho->setValue(0);
    // With the new value at 0 the difference starts as the whole commitment, e.g. 10 and 0 give
    // 10.
    eDiferenca->setValue(Empenho_);
    eNovoEmpenho->setFocus();
}

void TfAltEmpenhoItemOF::eNovoEmpenhoChange() {
    double novo = 0;
    // Dots are removed before parsing; text that does not parse leaves the last difference in
    // place. Commitment 10 and a typed 4 show 6.
    if (kovrel::text::tryStrToFloat(eNovoEmpenho->text().remove(u'.'), novo))
        eDiferenca->setValue(Empenho_ - novo);
}

// The text after "@@" (the current commitment) is appended untranslated.
void TfAltEmpenhoItemOF::Recusa(int Numero, const QString& Texto) {
    Mensagem(kNome, Texto, MsgDlgType::Warning, QStringLiteral("FenkWin"), Numero);
    eNovoEmpenho->setFocus();
}

void TfAltEmpenhoItemOF::btOKClick() {
    const Query& p = *dmDados->Empenho_Faltante;
    const double novo = eNovoEmpenho->value();
    // 1 and 2 refuse with their numbered messages; the second shows the kept commitment after the
    // marker.
    switch (ValidaNovoEmpenho(novo, Empenho_)) {
    case 1:
        return Recusa(1, QStringLiteral("Quantidade inválida."));
    case 2:
        return Recusa(2, QStringLiteral("Nova quantidade a ser empenhada deve ser menor ou igual "
                                        "a @@") +
                             kovrel::text::floatToStr(Empenho_));
    default:
        break;
    }
    // The chosen destination's own row of the other shortages.
    const QVariant destino = dblucbDocumento->keyValue();
    // The locate also moves qEmpenhoFaltanteOF onto the destination row, which the shortage check
    // and the routine's parameters read next; a null key, a closed query or a missing document
    // means no destination.
    const bool comDestino = !destino.isNull() && qEmpenhoFaltanteOF->active() &&
                            qEmpenhoFaltanteOF->locate(QStringLiteral("DOC"), destino);
    // The coefficient is fixed at 1 here, unlike the single-document dialog that uses the row's
    // COEFSAIDA.
    const double diferenca = DiferencaEmpenho(Empenho_, novo, 1);
    // Compared in four-decimal fixed point: a difference of 2.5 against a shortage of 2.4 is 25000
    // against 24000 and is refused.
    if (comDestino &&
        PontoFixo4(diferenca) >
            PontoFixo4(
                qEmpenhoFaltanteOF->fieldByName(QStringLiteral("QTDADEFALTANTE"))->asFloat()))
        return Recusa(3, QStringLiteral("Quantidade destinada é maior que faltante para este "
                                        "documento"));
    try {
        EmTransacao([&] {
            const bool of = comDestino;
            kovrel::db::StoredProc sp(dmDados->Conexao(),
                                      of ? QStringLiteral("E_ALTERA_EMPENHO_ITEMOF")
                                         : QStringLiteral("E_ALTERA_EMPENHO_ITEM"));
            // Family and code come from the destination row when there is one, but the document is
            // always the pendency being lowered.
            const Query& origem = of ? *qEmpenhoFaltanteOF : p;
            ParametrosPendencia(sp, origem.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger(),
                                origem.fieldByName(QStringLiteral("CODIE"))->asString(),
                                p.fieldByName(QStringLiteral("DOC"))->asInteger());
            sp.paramByName(QStringLiteral("XDIFERENCA")).setAsFloat(diferenca);
            if (of) {
                sp.paramByName(QStringLiteral("XDOCDESTINO"))
                    .setAsInteger(
                        qEmpenhoFaltanteOF->fieldByName(QStringLiteral("DOC"))->asInteger());
                sp.paramByName(QStringLiteral("XTIPODOCDESTINO"))
                    .setAsString(
                        qEmpenhoFaltanteOF->fieldByName(QStringLiteral("TIPODOC"))->asString());
                // With a destination the document type sent is the literal OF, and the
                // destination's number and type travel in their own parameters.
                sp.paramByName(QStringLiteral("XTIPODOC")).setAsString(QStringLiteral("OF"));
            } else {
                sp.paramByName(QStringLiteral("XTIPODOC"))
                    .setAsString(p.fieldByName(QStringLiteral("TIPODOC"))->asString());
            }
            // With the difference it tells the routine what was read.
            sp.paramByName(QStringLiteral("XNOVOEMPENHO")).setAsFloat(novo);
            sp.execProc();
        });
    } catch (const kovrel::Exception& e) {
        // Nothing was written; the dialog closes all the same, so the
        // screen shows what the database holds now.
        TrataErro(e, false, false, FormularioAtivo(), ControleAtivo(), NomeUnidade(this));
    }
    // The screen refreshes when the dialog closes.
    ReposicionaItensEstoque(Item_);
    setModalResult(kovrel::ui::mrOk);
}
