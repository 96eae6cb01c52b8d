#pragma once

#include <QString>

namespace kovrel::ui {

// The application's title: the caption of the standard error box and of
// message boxes without a kind of their own. Kept below the application
// object so that the dialogs read it without reaching up to it.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace kovrel::ui
