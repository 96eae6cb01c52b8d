/*
 * Holds the application title in one function-local static, which is made on first use and
 * replaced by setApplicationTitle.
 */
#include "ui/apptitle.h"

namespace kovrel::ui {

namespace {
QString& titleSlot() {
    static QString title = QStringLiteral("FENKWin");
    return title;
}
} // namespace

QString applicationTitle() {
    return titleSlot();
}

void setApplicationTitle(const QString& title) {
    titleSlot() = title;
}

} // namespace kovrel::ui
