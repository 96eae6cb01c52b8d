/*
 * Carries out the reconciliation screen's actions on the current row of dmDados->Empenho_Faltante.
 * The three changing actions first re-check the menu permission, then require an open, non-empty
 * pendency list, refusing with Erro otherwise. They then open a modal dialog or confirmation, run
 * a stored procedure through EmTransacao, and call the item's Atualiza callback when it is set.
 * MostraObsItemOC only reads: it runs the shared qBuscaObsItemOC query and shows the observation.
 */
#include "stock/actions/acoespendencia.h"

#include "datamodules/dmDados.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "services/uErro.h"
#include "services/uFENK.h"
#include "services/uNomeUnidade.h"
#include "services/uPermissao.h"
#include "services/uTradutor.h"
#include "services/uTrataErro.h"
#include "stock/actions/regrasempenho.h"
#include "stock/actions/rotinaspendencia.h"
#include "stock/actions/uAltEmpenhoItem.h"
#include "stock/actions/uAltEmpenhoItemOF.h"
#include "stock/actions/uAutorizaCheckListPos.h"
#include "stock/actions/uDigitaObs.h"
#include "ui/application.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

using kovrel::db::Query;
using kovrel::ui::MsgDlgType;

namespace {

const QString kTela = QStringLiteral("fConciliacao");
const QString kItemMenu = QStringLiteral("mnuConciliacaoEstoque");

// The right is read again from the main form at each action.
void ExigeAlteracao() {
    // Levels 0 and 1 both refuse: a consultation-only user (Tag 1) gets the Erro, and only 2 or
    // more passes.
    if (NivelPermissao(kItemMenu) < 2)
        throw Erro(TraduzMensagem(
            kTela, QStringLiteral("Você não tem permissão para alterar os dados desta tela."), 0));
}

// The returned reference is the shared dataset itself, so every later read sees whichever row is
// current. A closed or empty list refuses with Erro.
const Query& Pendencias() {
    const Query& q = *dmDados->Empenho_Faltante;
    if (!q.active() || q.isEmpty())
        throw Erro(
            TraduzMensagem(kTela, QStringLiteral("Nenhum Empenho/Faltante selecionado."), 0));
    return q;
}

QString Texto(const Query& q, const char* campo) {
    return q.fieldByName(QLatin1String(campo))->asString();
}
double Numero(const Query& q, const char* campo) {
    return q.fieldByName(QLatin1String(campo))->asFloat();
}

} // namespace

void AlteraEmpenho(const TItemConciliacao& Item) {
    ExigeAlteracao();
    const Query& p = Pendencias();
    // A pendency with no commitment (EMPENHO 0 or less) returns silently, with no dialog and no
    // refresh.
    if (Numero(p, "EMPENHO") <= 0)
        return;
    // For example, TIPODOC 'OF' with Comprado 0 opens the production-order dialog. 'OF' with
    // Comprado 1, or any other TIPODOC, opens the common one.
    if (UsaDialogoEmpenhoOF(Texto(p, "TIPODOC"), Item.Comprado)) {
        TfAltEmpenhoItemOF dialogo(Item);
        dialogo.showModal();
    } else {
        TfAltEmpenhoItem dialogo(Item);
        dialogo.showModal();
    }
    // Also after a change that failed and was cancelled: the lists show
    // what the database holds.
    if (Item.Atualiza)
        Item.Atualiza();
}

void ExcluiPendencia(const TItemConciliacao& Item) {
    ExigeAlteracao();
    const Query& p = Pendencias();
    // Only 'Sim' (mrYes) proceeds. 'Não', 'Cancelar' and the close box all leave the pendency
    // untouched.
    if (ConfirmaCancela(kTela, QStringLiteral("FenkWin"),
                        QStringLiteral("Você tem Certeza que Deseja Excluir o Empenho/Faltante "
                                       "deste Documento?"),
                        6) != kovrel::ui::mrYes)
        return;
    // The pendency's key is copied from the current row before the transaction, and the lambda
    // captures these locals by reference.
    const qint64 familia = p.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger();
    const QString codie = Texto(p, "CODIE");
    const qint64 doc = p.fieldByName(QStringLiteral("DOC"))->asInteger();
    const QString tipo = Texto(p, "TIPODOC");
    EmTransacao([&] {
        kovrel::db::StoredProc sp(dmDados->Conexao(), QStringLiteral("E_EXCLUI_EMPENHOFALTANTE"));
        ParametrosPendencia(sp, familia, codie, doc);
        sp.paramByName(QStringLiteral("XTIPODOC")).setAsString(tipo);
        sp.execProc();
    });
    ReposicionaItensEstoque(Item);
    if (Item.Atualiza)
        Item.Atualiza();
}

void DestinaMaterial(const TItemConciliacao& Item) {
    ExigeAlteracao();
    const Query& p = Pendencias();
    const double faltante = Numero(p, "QTDADEFALTANTE");
    // When nothing is available or nothing is missing, the action returns silently with no dialog.
    if (Item.Disponivel <= 0 || faltante <= 0)
        return;
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // An existing form named 'fAutorizaCheckListPos' is reused; otherwise the application creates
    // one, and it is not freed here.
    auto* dialogo =
        aplicacao.forms().find<TfAutorizaCheckListPos>(QStringLiteral("fAutorizaCheckListPos"));
    if (!dialogo)
        dialogo = aplicacao.createForm<TfAutorizaCheckListPos>();
    // The summary's available stock in the units of the list's shortage;
    // the routine takes the quantity as the list shows it.
    const double disponivel = NaUnidadeDaLista(Item.Disponivel, Numero(p, "COEFSAIDA"));
    // Example: Disponivel 120 in stock units with COEFSAIDA 12 gives 10 in list units, and with a
    // shortage of 8 the dialog's maximum is 8. A coefficient of 0 or less leaves 120 as it is.
    dialogo->DefineQuantidadeMaxima(std::min(disponivel, faltante));
    dialogo->setWindowTitle(QStringLiteral("FENKWin - Destinação Material"));
    dialogo->lQtdade->setText(QStringLiteral("Quantidade:"));
    // Any result other than mrOk leaves before the database is touched.
    if (dialogo->showModal() != kovrel::ui::mrOk)
        return;
    const double quantidade = dialogo->Quantidade();
    const qint64 doc = p.fieldByName(QStringLiteral("DOC"))->asInteger();
    const QString tipo = Texto(p, "TIPODOC");
    EmTransacao([&] {
        kovrel::db::StoredProc sp(dmDados->Conexao(),
                                  QStringLiteral("E_DESTINA_MATERIAL_DISP_STQ"));
        // The procedure is keyed on the screen's item (Item.CodFamilia, Item.CodIE), with only DOC
        // and TIPODOC taken from the pendency row. ExcluiPendencia, by contrast, reads all four
        // from the row.
        ParametrosPendencia(sp, Item.CodFamilia, Item.CodIE, doc);
        sp.paramByName(QStringLiteral("XQTDADEDESTINAR")).setAsFloat(quantidade);
        sp.paramByName(QStringLiteral("XTIPODOC")).setAsString(tipo);
        sp.execProc();
    });
    // The refresh runs before the success box, so the lists are already current when it shows.
    if (Item.Atualiza)
        Item.Atualiza();
    Mensagem(kTela, QStringLiteral("Destinação do material realizada com sucesso."),
             MsgDlgType::Information, QStringLiteral("Aviso"), 3);
}

void MostraObsItemOC(const TItemConciliacao& Item, int CodOC) {
    // No permission or pendency check runs here. The query is found in dmEstoqueSQL by name and is
    // closed before its parameters are set.
    Query& q = *dmEstoqueSQL->FindComponent<Query>(QStringLiteral("qBuscaObsItemOC"));
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    q.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(Item.CodFamilia);
    q.paramByName(QStringLiteral("xCodIE")).setAsString(Item.CodIE);
    q.paramByName(QStringLiteral("xCodOC")).setAsInteger(CodOC);
    q.open();
    // An item with no observation row shows an empty text. The shared query is closed again before
    // the dialog opens.
    const QString obs = q.isEmpty() ? QString() : Texto(q, "OBS");
    q.close();
    TfDigitaObs dialogo;
    dialogo.Prepara(obs, false);
    dialogo.showModal();
}
