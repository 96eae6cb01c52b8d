#include "report/errors.h"
#include "reportfixture.h"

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

TEST(Preview, FallsBackToTheDefaultAndNeedsOne) {
    Report report;
    EXPECT_THROW(report.preview(), EReportError);
    int shown = 0;
    Report::setDefaultPreview([&](Report&) -> QWidget* {
        ++shown;
        return nullptr;
    });
    report.preview();
    Report::setDefaultPreview({});
    EXPECT_EQ(shown, 1);
}

} // namespace
