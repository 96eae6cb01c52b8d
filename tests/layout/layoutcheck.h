#pragma once

#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

namespace kovrel::testing {

// What a user would see cut or out of reach in a shown window, one line
// per finding ("control: what"): the window larger than the screen; a
// visible label, button, check box, radio button, group box title or tab
// whose text needs more room than it has; a visible control reaching out
// of its parent; a grid column narrower than its title; an edit narrower
// than its text; a list narrower than its widest item; a number, date or
// time cut in a grid row shown.
// Controls inside a scroll area are only checked against their own size.
QStringList layoutProblems(QWidget& window, QSize screen);

// The same after each page of each tab widget is chosen with a click on
// its tab, without repeats; `shown` (when given) runs on every page.
QStringList layoutProblemsOfAllPages(QWidget& window, QSize screen,
                                     const std::function<void(const QString& page)>& shown = {});

// Lets posted layout and paint requests run.
void settle();

} // namespace kovrel::testing
