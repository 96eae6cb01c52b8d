#pragma once

#include "host/hostobjects.h"
#include "report/preview/previewwindow.h"

#include <QPointer>

class QAction;

namespace kovrel::report {
class Report;
}

// The module's report preview: the platform's standard preview with the
// e-mail button, which writes every page as a JPEG into a sub-folder of
// the mail folder and hands that folder to the e-mail library.
class TQRStandardPreview : public kovrel::report::PreviewWindow {
    Q_OBJECT
public:
    // A preview of the report's last run, owned by AOwner, maximised, at
    // page width; it frees itself when closed. Printing and exporting run
    // the report again.
    static TQRStandardPreview* CreateForPrinter(QWidget* AOwner, kovrel::report::Report& QRPrinter);

    // Shows the window, not modally, then UpdatePageCount.
    void ShowWithPageCount();
    // The status bar's "Page n of m".
    void UpdatePageCount();

    // Set by the creator right after construction; none is owned.
    TMailFenk* FMail = nullptr;
    TEmpresa* FEmpresa = nullptr;
    TUsuario* FUsuario = nullptr;

    QAction* tbMail = nullptr;
    void tbMailClick();

    // The folder of the page images: the base folder, then the document
    // kind and identifier as one folder name.
    static QString PastaImagens(const TMailFenk& Mail);

private:
    TQRStandardPreview(QWidget* AOwner, kovrel::report::Report& QRPrinter);
};

// The last preview created; the creators set it. Null once it has closed.
extern QPointer<TQRStandardPreview> QRStandardPreview;
