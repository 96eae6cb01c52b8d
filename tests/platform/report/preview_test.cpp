#include "report/document/errors.h"
#include "report/preview/previewdialogs.h"
#include "report/preview/previewwindow.h"
#include "report/report.h"
#include "reportfixture.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;

namespace {

// A printer dialog that prints into a PDF file, or is cancelled.
class PdfPrinterDialog : public PreviewDialogs {
public:
    QString file; // empty: cancelled
    int shown = 0;
    bool choosePrinter(QWidget*, QPrinter& printer, int) override {
        ++shown;
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
    std::optional<SaveTarget> chooseSaveFile(QWidget*, const std::vector<ExportFormat>&) override {
        return std::nullopt;
    }
    QString chooseOpenFile(QWidget*) override { return {}; }
    void showError(QWidget*, const QString&, const QString&) override {}
};

// The printer the dialog set up stays with the report: a later print
// without the dialog goes to the same place, and each print is a new run.
TEST(Print, TheReportKeepsThePrinterItsDialogChose) {
    PdfPrinterDialog dialog;
    setPreviewDialogs(&dialog);
    fixture::RecordingReport r;
    r.add(BandType::Detail, "D");
    EXPECT_FALSE(r.report.printerSetup());
    QTemporaryDir dir;
    dialog.file = dir.filePath(QStringLiteral("r.pdf"));
    EXPECT_TRUE(r.report.printerSetup());
    setPreviewDialogs(nullptr);
    r.report.print();
    r.report.print();
    EXPECT_EQ(dialog.shown, 2);
    EXPECT_EQ(r.events.count(QStringLiteral("report")), 2);
    QFile pdf(dialog.file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

TEST(Preview, RunsTheReportShowsItAndWaitsForTheWindow) {
    fixture::RecordingReport r;
    r.add(BandType::Detail, "D");
    int pagesSeen = -1;
    r.report.previewHook = [&](Report& report) -> QWidget* {
        r.events << "preview";
        pagesSeen = report.document().pageCount();
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QTimer::singleShot(0, w, [&r, w] {
            r.events << "closing";
            w->close();
        });
        return w;
    };
    r.report.afterPreview = [&](Report&) { r.events << "after preview"; };
    r.report.preview();
    EXPECT_EQ(r.events,
              QStringList({"report", "bp D", "ap D", "preview", "closing", "after preview"}));
    EXPECT_EQ(pagesSeen, 1);
}

// Without a hook of its own a report opens the standard preview window on
// its document; with the default cleared as well it has nowhere to show.
TEST(Preview, FallsBackToTheStandardPreviewAndNeedsOne) {
    Report report;
    report.setTitle(QStringLiteral("Relatório de teste"));
    PreviewWindow* seen = nullptr;
    int pages = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PreviewWindow*>(w); p && p->isVisible())
                seen = p;
        ASSERT_NE(seen, nullptr);
        pages = seen->pageCount();
        seen->close();
    });
    report.preview();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(pages, report.document().pageCount());

    Report::setDefaultPreview({});
    EXPECT_THROW(report.preview(), EReportError);
    int shown = 0;
    Report::setDefaultPreview([&](Report&) -> QWidget* {
        ++shown;
        return nullptr;
    });
    report.preview();
    Report::setDefaultPreview(showStandardPreview);
    EXPECT_EQ(shown, 1);
}

} // namespace
