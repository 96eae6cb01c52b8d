/*
 * Handles unexpected exceptions of the screens. TrataErro optionally rolls back the main data
 * module, maps the exception's text, shows at most two error boxes and then writes the error log.
 * LigaTrataErro installs on a form a handler that gathers the active form, control and unit names
 * and calls TrataErro. Log failures are shown in the application's own error box.
 */
#include "services/uTrataErro.h"

#include "datamodules/dmDados.h"
#include "services/estadoerp.h"
#include "services/uErro.h"
#include "services/uErroOracle.h"
#include "services/uLogErro.h"
#include "services/uNomeUnidade.h"
#include "services/uTradutor.h"
#include "ui/application.h"
#include "ui/form.h"

#include <QApplication>
#include <QWidget>

namespace {

const QString kPaiGeral = QStringLiteral("fFENK");
const QString kTitulo = QStringLiteral("FENKWin");

bool erroDetalhado() {
    // A missing ConfigSistema counts as not detailed; only the value 1 turns details on.
    return ConfigSistema && ConfigSistema->ErroDetalhado == 1;
}

// The detailed part of the message. Only this part is looked up (message
// 18), so a stored translation never replaces the error's own text.
QString detalhes(const QString& Formulario, const QString& Controle, const QString& Unidade) {
    return TraduzMensagemParam(kPaiGeral,
                               QStringLiteral("<enter><enter>Formulário: @@1") + Formulario +
                                   QStringLiteral(" 1@@(@@2") + Unidade +
                                   QStringLiteral(")<enter>2@@Controle Ativo: @@3") + Controle +
                                   QStringLiteral("3@@"),
                               18);
}

QString nomeDe(const QWidget* widget) {
    return widget ? widget->objectName() : QString();
}

} // namespace

const QString AvisoErroPrograma =
    QStringLiteral("O FENKWin encontrou um erro na execução do programa.<enter>Após clicar em "
                   "Fechar você vai receber outra mensagem.<enter>Anote o texto e, se "
                   "necessário, entre em contato com a RULO.");

void TrataErro(const kovrel::Exception& E, bool SemAviso, bool Desfaz, const QString& Formulario,
               const QString& Controle, const QString& Unidade) {
    // The rollback runs before any box is shown, and only when the data module exists.
    if (Desfaz && dmDados)
        dmDados->DesfazTransacao();
    bool mapeada = false;
    // MensagemErroOracle sets mapeada; a mapped message skips the generic notice.
    const QString M = MensagemErroOracle(E, &mapeada);
    // A business refusal is no fault of the program, whatever the caller
    // passed: its text alone is shown.
    const bool recusa = dynamic_cast<const Erro*>(&E) != nullptr;
    if (!SemAviso && !recusa && !mapeada)
        Mensagem(Formulario, AvisoErroPrograma, kovrel::ui::MsgDlgType::Error, kTitulo, 17);
    const QString texto = erroDetalhado() ? M + detalhes(Formulario, Controle, Unidade) : M;
    // Numero 0 skips the lookup but still trims the text and turns '<enter>' into line breaks when
    // it holds no '@@'. This includes the '<enter>' carried inside the detail values.
    Mensagem(kPaiGeral, texto, kovrel::ui::MsgDlgType::Error, kTitulo, 0);
    // Logging comes last and records the raw class name and message beside the shown text M. An
    // EErroLog raised here goes to the caller.
    GravaLogErro(Formulario, Controle, Unidade, E.className(), E.message(), M);
}

QString FormularioAtivo() {
    return nomeDe(QApplication::activeWindow());
}

QString ControleAtivo() {
    return nomeDe(QApplication::focusWidget());
}

void LigaTrataErro(kovrel::ui::Form& Formulario) {
    kovrel::ui::Form* form = &Formulario; // the handler lives no longer than the form
    Formulario.setErrorHandler([form](const kovrel::Exception& E, QObject*) {
        auto& aplicacao = kovrel::ui::Application::instance();
        // An EErroLog reaching the handler goes straight to the application's box, with no notice,
        // message or new log entry.
        if (dynamic_cast<const EErroLog*>(&E)) {
            aplicacao.showException(E);
            return;
        }
        // QApplication's active window and focus widget are tried first. The form's own name and
        // focus widget stand in only when those give no name.
        QString formulario = FormularioAtivo();
        if (formulario.isEmpty())
            formulario = form->objectName();
        QString controle = ControleAtivo();
        if (controle.isEmpty())
            controle = nomeDe(form->focusWidget());
        try {
            // Called with SemAviso and Desfaz both false. An EErroLog from the log write is caught
            // here and shown, so it does not escape the handler.
            TrataErro(E, false, false, formulario, controle, NomeUnidade(form));
        } catch (const EErroLog& falha) {
            aplicacao.showException(falha);
        }
    });
}
