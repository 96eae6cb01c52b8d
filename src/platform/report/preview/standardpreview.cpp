/*
 * Opens a self-deleting PreviewWindow on a report's document that regenerates the report for
 * output.
 */
#include "report/preview/standardpreview.h"

#include "report/preview/previewwindow.h"

namespace kovrel::report {

QWidget* showStandardPreview(Report& report) {
    auto* window = new PreviewWindow(report.document());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds the report by reference, so the report must outlive the window.
    window->setRegenerate([&report] { return report.generate(); });
    window->setSaveFormats(report.saveFormats());
    window->showPreview();
    return window;
}

} // namespace kovrel::report
