/*
 * Opens the screens that belong to the current line of the editor's table: the observation dialog
 * on its OBS field and the stock reconciliation screen for its item. Both read the current row and
 * stop when the table is inactive or empty, the reconciliation with message 49. Only the
 * observation writes back: it puts the row in edit, sets the text, posts it and tells the context
 * that the header changed.
 */
#include "purchasing/editor/lines/dialogoslinha.h"

#include "db/table.h"
#include "purchasing/editor/lines/contextolinhas.h"
#include "purchasing/editor/lines/editorlinhas.h"
#include "purchasing/editor/lines/mensagenslinhas.h"
#include "purchasing/lines/comumlinha.h"
#include "services/uFENK.h"
#include "stock/actions/uDigitaObs.h"
#include "stock/reconciliation/uConciliacao.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/formregistry.h"

#include <memory>
#include <optional>

using kovrel::db::Table;

namespace {

// The field's value as text, read from the table's current row.
QString texto(const Table& t, const char* campo) {
    return t.fieldByName(QString::fromLatin1(campo))->asString();
}

} // namespace

bool ObservacaoItem(TEditorLinhas& Editor) {
    Table& t = Editor.Tabela();
    if (!t.active() || t.isEmpty())
        return false;
    TContextoLinhas& c = Editor.Contexto();
    kovrel::ui::Application& aplicacao = kovrel::ui::Application::instance();
    // The dialog lives for this one use, unless one was open already.
    std::unique_ptr<TfDigitaObs> proprio;
    // A dialog already registered under that name is reused and stays open afterwards; only a
    // dialog created here is owned and destroyed on return.
    TfDigitaObs* dialogo = aplicacao.forms().find<TfDigitaObs>(QStringLiteral("fDigitaObs"));
    if (!dialogo) {
        proprio = std::make_unique<TfDigitaObs>();
        dialogo = proprio.get();
    }
    // Read-only exactly when "&Alterar" is enabled, that is, when the order is shown but not open
    // for change.
    dialogo->Prepara(texto(t, "OBS"), !c.AlterarHabilitado());
    // Any result other than OK leaves the row and the order untouched.
    if (dialogo->showModal() != kovrel::ui::mrOk)
        return false;
    // Puts the row in edit, unless it is already in edit or insert, before the text is written.
    Editor.Edita();
    t.setFieldValue(QStringLiteral("OBS"), dialogo->Texto());
    t.post();
    c.Modificado();
    return true;
}

void AbreConciliacao(TEditorLinhas& Editor) {
    Table& t = Editor.Tabela();
    if (!t.active() || t.isEmpty()) {
        MensagemLinhas(49);
        return;
    }
    const int familia = int(t.fieldByName(QStringLiteral("CODFAMILIA"))->asInteger());
    const QString codigo = texto(t, "CODIGO");
    const auto item = kovrel::purchasing::procedimentoERP("CAD_ACHAIEEMPRESA");
    item->paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(EmpresaAtual()->CodEmpresa);
    item->paramByName(QStringLiteral("xCodFamilia")).setAsInteger(familia);
    item->paramByName(QStringLiteral("xCodIE")).setAsString(codigo);
    item->execProc();
    // Stays empty when the procedure returns the code "0"; otherwise it is 0 for type "P" and 1
    // for any other type.
    std::optional<int> comprado;
    if (item->paramByName(QStringLiteral("xCodIERetorno")).asString() != u"0")
        comprado = item->paramByName(QStringLiteral("xTipo")).asString() == u"P" ? 0 : 1;
    TfConciliacao& tela = Conciliacao();
    // The label shown is the code, "  -  " and the line's description.
    tela.RecebeItem(familia, codigo, codigo + QStringLiteral("  -  ") + texto(t, "DESCRICAO"),
                    comprado);
    tela.showModal();
}
