/*
 * Checks how Report::preview hands a generated report to a window and waits for it. A report's own
 * previewHook receives the report after generation and returns the window to show. preview
 * returns, and afterPreview runs, only once that window closes. With no hook, the default preview
 * opens a PreviewWindow. A cleared default makes preview throw EReportError, and a default
 * returning no window is still called.
 */
#include "report/errors.h"
#include "report/preview/previewwindow.h"
#include "report/preview/standardpreview.h"
#include "reportfixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::report;

namespace {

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
        // A zero-delay timer runs only from an event loop. It fires while preview waits, so
        // "closing" is recorded before "after preview".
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
    // While preview waits, this finds the visible PreviewWindow among the top-level widgets,
    // records its page count and closes it so preview can return.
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
    // A default that returns nullptr is called exactly once, and preview does not throw.
    Report::setDefaultPreview([&](Report&) -> QWidget* {
        ++shown;
        return nullptr;
    });
    report.preview();
    // The default is process-wide, so the standard preview is set back for the tests that follow.
    Report::setDefaultPreview(showStandardPreview);
    EXPECT_EQ(shown, 1);
}

} // namespace
