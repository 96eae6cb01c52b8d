/*
 * Holds the exported entry point that issues the management report. It needs a graphical
 * application, refuses a second run while one is going, and requires handle, company and user.
 * Then it stores company and user in ValoresRelatorio and builds the report form with its logo. It
 * reads the period, company and levels from the dates dialog into ValoresRelatorio, then prepares
 * and previews. Whatever the outcome, it releases the mail object, deletes both forms and clears
 * the running flag.
 */
#include "entry/ImprimeRelatorio.h"

#include "entry/uDatas.h"
#include "entry/uQR.h"
#include "entry/valores.h"
#include "host/hosttext.h"
#include "services/uMailFenk.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui_uDatas.h"

#include <QPointer>

using kovrel::ui::Dialogs;

namespace {

// One report at a time: the host's windows stay enabled while the preview
// is open, and a second call would replace the kept values and the forms
// of the running one.
bool EmExecucao = false;

const QString kRelatorioAberto =
    QStringLiteral("O Relatório Gerencial já está aberto.\rFeche a visualização antes de "
                   "emiti-lo novamente.");
const QString kSemParametros = QStringLiteral(
    "Não foi possível emitir o Relatório Gerencial: banco de dados, empresa ou usuário não "
    "informado.");

// A failure of the logo only warns; the report goes on without it.
void carregaLogo(TfQuickReport& relatorio, const TEmpresa& empresa) {
    // An empty path means no logo, and no warning is shown.
    const QString caminho = kovrel::host::readHostText(empresa.CaminhoLogo);
    if (caminho.isEmpty())
        return;
    try {
        relatorio.qrimageLogo->loadFromFile(caminho);
    } catch (...) {
        Dialogs::warning(QStringLiteral("Erro ao encontrar o arquivo da logomarca.\rVerifique o "
                                        "caminho indicado no cadastro da empresa."));
    }
}

// An empty date edit gives no date.
QDateTime dataDoEdit(const kovrel::ui::TDateEdit& edit) {
    const QDate data = edit.date();
    // A date with no value gives a null QDateTime, so the limit is left unset.
    return data.isValid() ? QDateTime(data, QTime(0, 0)) : QDateTime();
}

// Overwrites every dialog-backed field of ValoresRelatorio on each issue.
void leDialogo(const TfDatas& dialogo) {
    const Ui::TfDatas& d = dialogo.ui();
    TValoresRelatorio& v = ValoresRelatorio;
    v.LimInf = dataDoEdit(*d.deLimInf);
    v.LimSup = dataDoEdit(*d.deLimSup);
    v.CodEmpresa = kovrel::text::strToInt(d.dblookEmpresa->keyValue().toString());
    v.NivelMinRec = kovrel::text::strToInt(d.eNivelMinRec->text());
    v.NivelMaxRec = kovrel::text::strToInt(d.eNivelMaxRec->text());
    v.NivelMinDesp = kovrel::text::strToInt(d.eNivelMinDesp->text());
    v.NivelMaxDesp = kovrel::text::strToInt(d.eNivelMaxDesp->text());
    v.NomeEmpresa = d.dblookEmpresa->text();
    v.ArvoreReceitas = d.eArvoreReceitas->text();
    v.ArvoreDespesas = d.eArvoreDespesas->text();
}

// The forms go into the caller's QPointers, so the caller deletes them even on cancel or
// exception.
void emiteRelatorio(void* hDB, QPointer<TfQuickReport>& relatorio, QPointer<TfDatas>& dialogo) {
    kovrel::ui::Application& app = kovrel::ui::Application::instance();
    relatorio = app.createForm<TfQuickReport>();
    relatorio->setHandle(hDB);
    carregaLogo(*relatorio, *ValoresRelatorio.Empresa);

    dialogo = app.createForm<TfDatas>();
    dialogo->setHandle(hDB);
    // On cancel nothing is read and no report is prepared.
    if (dialogo->showModal() != kovrel::ui::mrOk)
        return;

    leDialogo(*dialogo);
    relatorio->PreparaRelatorio();
    relatorio->QuickRep1.preview();
}

} // namespace

extern "C" void KOVREL_STDCALL ImprimeRelatorio(void* hDB, TEmpresa* Empresa, TUsuario* Usuario) {
    try {
        kovrel::ui::Application::instance().ensureQApplication();
    } catch (...) {
        return; // a host without a graphical interface: nowhere to show anything
    }
    if (EmExecucao) {
        Dialogs::warning(kRelatorioAberto);
        return;
    }
    // Checked before EmExecucao is set, so a refused call leaves no state behind.
    if (!hDB || !Empresa || !Usuario) {
        Dialogs::error(kSemParametros);
        return;
    }
    EmExecucao = true;
    ValoresRelatorio.Usuario = Usuario;
    ValoresRelatorio.Empresa = Empresa;

    // A QPointer turns null if its form is destroyed elsewhere, so the delete below then does
    // nothing.
    QPointer<TfQuickReport> relatorio;
    QPointer<TfDatas> dialogo;
    try {
        emiteRelatorio(hDB, relatorio, dialogo);
    } catch (const kovrel::Exception& e) {
        Dialogs::error(e.message());
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Dialogs::error(QStringLiteral("Erro inesperado ao emitir o Relatório Gerencial."));
    }
    // Reached after success, cancel and every caught error alike.
    LiberaMailFenk(MailRelatorio);
    MailRelatorio = nullptr;
    delete relatorio.data();
    delete dialogo.data();
    // Cleared last, so no new run can start until cleanup is done.
    EmExecucao = false;
}
