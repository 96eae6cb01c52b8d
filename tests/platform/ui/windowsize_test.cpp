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
    EXPECT_EQ(form.frameGeometry(), form.screen()->availableGeometry());
    EXPECT_FALSE(form.isVisible());
}

// A window placed by its form lies inside the free area, frame included:
// at y = 0 or maximised its title bar would be above the screen.
TEST(WindowSize, PlacedInsideTheFreeAreaFrameIncluded) {
    const QRect area(0, 24, 1366, 720); // a panel on top
    const QMargins frame(4, 28, 4, 4);  // the title bar
    const struct {
        const char* nome;
        QPoint pos;
        QSize client;
        bool maximised;
        QPoint framePos;
        QSize expected;
    } casos[] = {
        {"maximised", {0, 0}, {900, 680}, true, {0, 24}, {1358, 688}},
        {"at y 0", {100, 0}, {900, 600}, false, {100, 24}, {900, 600}},
        {"off to the left and below", {-50, 700}, {400, 300}, false, {0, 412}, {400, 300}},
        {"larger than the area", {0, 0}, {1500, 900}, false, {0, 24}, {1358, 688}},
        {"inside already", {200, 100}, {400, 300}, false, {200, 100}, {400, 300}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Placement p = placeInside(c.pos, c.client, frame, area, c.maximised);
        EXPECT_EQ(p.framePos, c.framePos);
        EXPECT_EQ(p.client, c.expected);
        EXPECT_TRUE(area.contains(QRect(p.framePos, p.client.grownBy(frame))));
    }
}

// The form's own placement goes through it: a form moved off the screen
// shows inside it.
TEST(WindowSize, AFormPlacedOffTheScreenShowsInsideIt) {
    Form form("fDeslocado");
    form.resize(400, 300);
    const QRect area = form.screen()->availableGeometry();
    form.move(area.left() - 120, area.bottom() - 40);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(area.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
}
