#pragma once

#include "mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

// The host's menu entry as a hand picks it: its menu on the menu bar, then
// the entry in that menu. A modal screen it opens runs inside the second
// click.
inline void choose(MainWindow& window, const char* itemMenu) {
    QAction* entry = window.entry(QLatin1String(itemMenu));
    ASSERT_NE(entry, nullptr) << itemMenu;
    auto* bar = window.form()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* menu = nullptr;
    for (QAction* title : bar->actions())
        if (title->menu() && title->menu()->actions().contains(entry))
            menu = title->menu();
    ASSERT_NE(menu, nullptr) << itemMenu;
    window.form()->show();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << itemMenu;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}
