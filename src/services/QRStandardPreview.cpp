/*
 * Wraps the platform's preview window around a report's document and adds a mail action. Clicking
 * that action needs FMail to be set. The folder from PastaImagens is made, its old JPEGs are
 * removed, every page is exported there as JPEG, and the folder goes to CarregaMail with the
 * company and user.
 */
#include "services/QRStandardPreview.h"

#include "host/hosttext.h"
#include "report/render/outputfolder.h"
#include "report/render/pageimages.h"
#include "report/report.h"
#include "services/uErro.h"
#include "services/uMailFenk.h"
#include "ui/slotguard.h"

#include <QAction>
#include <QDir>
#include <QFile>

using kovrel::host::readHostText;

QPointer<TQRStandardPreview> QRStandardPreview;

namespace {

const QString kSemPasta = QStringLiteral(
    "O diretório de e-mail não está configurado (DIRETORIOEMAIL em configgeral): as páginas "
    "não foram enviadas.");

// The images of an earlier mailing; other files stay. Nothing is deleted
// from a folder that does not exist; a link among them goes as a link,
// its target stays.
void apagaImagens(const QString& pasta) {
    const QDir dir(pasta);
    if (!dir.exists())
        return;
    // Only files whose names end in .jpg, in any case, are removed, hidden and system ones
    // included; sub-folders are not listed.
    for (const QFileInfo& arquivo : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (arquivo.fileName().endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            QFile::remove(arquivo.absoluteFilePath());
    }
}

} // namespace

TQRStandardPreview::TQRStandardPreview(QWidget* AOwner, kovrel::report::Report& QRPrinter)
    : PreviewWindow(QRPrinter.document(), AOwner) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The report is captured by reference, so it must outlive the preview, which regenerates
    // through it for printing and exporting.
    setRegenerate([&QRPrinter] { return QRPrinter.generate(); });
    setSaveFormats(QRPrinter.saveFormats());

    tbMail = new QAction(QStringLiteral("Enviar EMail"), this);
    tbMail->setObjectName(QStringLiteral("tbMail"));
    tbMail->setToolTip(QStringLiteral("Enviar EMail"));
    kovrel::ui::connectGuarded(tbMail, &QAction::triggered, this, [this] { tbMailClick(); });
    addToolAction(tbMail);
}

TQRStandardPreview* TQRStandardPreview::CreateForPrinter(QWidget* AOwner,
                                                         kovrel::report::Report& QRPrinter) {
    auto* preview = new TQRStandardPreview(AOwner, QRPrinter);
    preview->setWindowState(preview->windowState() | Qt::WindowMaximized);
    preview->setZoomMode(ZoomMode::PageWidth);
    return preview;
}

void TQRStandardPreview::ShowWithPageCount() {
    showPreview();
    UpdatePageCount();
}

void TQRStandardPreview::UpdatePageCount() {
    updatePageCount();
}

QString TQRStandardPreview::PastaImagens(const TMailFenk& Mail) {
    const QString base = readHostText(Mail.DiretorioBase);
    // A base folder that is blank or only whitespace stops the mailing with kSemPasta before any
    // folder is made.
    if (base.trimmed().isEmpty())
        throw Erro(kSemPasta);
    const QString nome =
        NomeDePasta(readHostText(Mail.TipoDocumento)) + NomeDePasta(readHostText(Mail.Documento));
    return QDir::cleanPath(QDir(base).absoluteFilePath(nome));
}

void TQRStandardPreview::tbMailClick() {
    // Without a mail object the button does nothing.
    if (!FMail)
        return;
    // The mail folder may be shared: nothing is made, deleted or written
    // through a link that another user could have planted on the way.
    const QString pasta = kovrel::report::makeOutputFolder(PastaImagens(*FMail));
    // Clearing first keeps the pages of an earlier, longer run from being sent with this one.
    apagaImagens(pasta);
    kovrel::report::exportPageImages(documentForOutput(), pasta + QStringLiteral("/.jpg"),
                                     kovrel::report::ImageFileFormat::Jpeg);
    CarregaMail(*FMail, FEmpresa, FUsuario, pasta, 0);
}
