#include "purchasing/editor/header/obsrtf.h"

#include "text/exception.h"
#include "ui/dialogs.h"
#include "ui/richedit.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool escolhe(kovrel::ui::FileRequest::Kind tipo, QString& arquivo) {
    kovrel::ui::FileRequest pedido;
    pedido.kind = tipo;
    pedido.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Todos os arquivos (*.*)|*.*");
    pedido.defaultExt = QStringLiteral("rtf");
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
    QSaveFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Obs.rtf()) < 0 || !arquivo.commit())
        throw kovrel::EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(nome));
}
