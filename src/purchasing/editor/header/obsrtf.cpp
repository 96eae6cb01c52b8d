/*
 * Moves the order's rich-text observation to and from RTF files. Both directions share one
 * file-dialog helper that sets the RTF filter and default extension.
 */
#include "purchasing/editor/header/obsrtf.h"

#include "files/filekind.h"
#include "files/safewrite.h"
#include "text/exception.h"
#include "ui/dialogs.h"
#include "ui/richedit.h"
#include "ui/savetarget.h"

#include <QFile>

namespace {

bool escolhe(kovrel::ui::FileRequest::Kind tipo, QString& arquivo) {
    kovrel::ui::FileRequest pedido;
    pedido.kind = tipo;
    pedido.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Todos os arquivos (*.*)|*.*");
    pedido.defaultExt = QStringLiteral("rtf");
    // A cancelled dialog returns false and leaves arquivo untouched.
    if (!kovrel::ui::Dialogs::fileDialog(pedido))
        return false;
    arquivo = pedido.fileName;
    return true;
}

} // namespace

void ImportaObsRTF(kovrel::ui::RichTextEditor& Obs) {
    QString nome;
    if (!escolhe(kovrel::ui::FileRequest::Open, nome))
        return;
    QFile arquivo(nome);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw kovrel::EInOutError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(nome));
    Obs.loadRtf(arquivo.readAll());
}

void ExportaObsRTF(kovrel::ui::RichTextEditor& Obs) {
    QString nome;
    if (!escolhe(kovrel::ui::FileRequest::Save, nome))
        return;
    // The user may still refuse to overwrite the target here, which also changes nothing.
    if (!kovrel::ui::confirmSaveTarget(nome, kovrel::files::FileKind::Rtf))
        return;
    kovrel::files::writeWhole(nome, Obs.rtf());
}
