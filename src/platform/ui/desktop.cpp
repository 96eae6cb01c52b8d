/*
 * Sends Desktop::openFile to a swappable backend pointer; it starts at, and a null setBackend
 * returns it to, a built-in backend that opens the path as a local-file URL through
 * QDesktopServices.
 */
#include "ui/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace kovrel::ui {

namespace {

class RealDesktop : public DesktopBackend {
public:
    bool openFile(const QString& path) override {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

RealDesktop realDesktop;
DesktopBackend* current = &realDesktop;

} // namespace

bool Desktop::openFile(const QString& path) {
    return current->openFile(path);
}

void Desktop::setBackend(DesktopBackend* backend) {
    current = backend ? backend : &realDesktop;
}

} // namespace kovrel::ui
