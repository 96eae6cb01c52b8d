/*
 * Opens an inspection attachment with the desktop's default handler, and asks first when the
 * attachment is a program. AbreAnexoInspecao removes double quotes and requires an existing
 * regular file. It then asks ArquivoExecutavel whether opening the file would run it. Only after
 * that does it pass the absolute path to the desktop. A missing file and a refusal by the desktop
 * both show message 52.
 */
#include "purchasing/editor/followup/anexoinspecao.h"

#include "services/uFormatos.h"
#include "services/uTradutor.h"
#include "ui/desktop.h"
#include "ui/dialogs.h"

#include <QFileInfo>

namespace {

const QString kTela = QStringLiteral("fOrdemCompra");
const QString kTitulo = QStringLiteral("FENKWin");

} // namespace

bool ArquivoExecutavel(const QString& Caminho) {
    static const QStringList tipos{"exe", "com",     "bat",      "cmd", "msi", "scr",
                                   "pif", "vbs",     "js",       "jar", "sh",  "run",
                                   "bin", "desktop", "appimage", "py",  "pl",  "ps1"};
    const QFileInfo info(Caminho);
    // Either test is enough. A file with the executable bit and no listed suffix counts, and so
    // does "setup.EXE", whose suffix lowercases to "exe".
    return info.isExecutable() || tipos.contains(info.suffix().toLower());
}

bool AbreAnexoInspecao(const QString& NomeArquivo) {
    const QString nome = RemoveCaractere(NomeArquivo, u'"');
    const QFileInfo info(nome);
    if (nome.isEmpty() || !info.isFile()) {
        Mensagem(kTela, QStringLiteral("Arquivo não encontrado."), kovrel::ui::MsgDlgType::Warning,
                 kTitulo, 52);
        return false;
    }
    // Only a Yes answer goes on. No, or closing the dialog, returns false and shows no message.
    if (ArquivoExecutavel(nome) &&
        Confirma(kTela, kTitulo,
                 QStringLiteral("O anexo é um programa e será executado.<enter>Confirma ?"),
                 0) != kovrel::ui::mrYes)
        return false;
    if (kovrel::ui::Desktop::openFile(info.absoluteFilePath()))
        return true;
    Mensagem(kTela, QStringLiteral("Arquivo não encontrado."), kovrel::ui::MsgDlgType::Warning,
             kTitulo, 52);
    return false;
}
