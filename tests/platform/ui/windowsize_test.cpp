// A top-level window's first size where no window manager places it.
#include "ui/form.h"
#include "ui/windowsize.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace kovrel::ui;

// Designed larger than the screen (a form's saved design size): it starts
// within the screen's free area.
TEST(WindowSize, AFormStartsNoLargerThanTheScreen) {
    Form form("fGrande");
    form.resize(3000, 2000);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QSize area = form.screen()->availableGeometry().size();
    EXPECT_LE(form.width(), area.width());
    EXPECT_LE(form.height(), area.height());
}

// A maximised window takes the free area before it shows: without a window
// manager nobody else would make it larger than its size hint.
TEST(WindowSize, AMaximisedWindowFillsTheFreeAreaBeforeItShows) {
    Form form("fMaximizado");
    form.resize(730, 180);
    form.setWindowState(Qt::WindowMaximized);
    fitToScreen(form);
    EXPECT_EQ(form.geometry(), form.screen()->availableGeometry());
    EXPECT_FALSE(form.isVisible());
}
