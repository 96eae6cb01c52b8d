#pragma once

#include "report/document/displaylist.h"
#include "report/preview/previewwindow.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// How many report previews are shown now.
inline int visiblePreviews() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<kovrel::report::PreviewWindow*>(w) && w->isVisible())
            ++n;
    return n;
}

// Watches for report previews: each one that shows is recorded (its
// document and caption), `whileOpen` runs on it, and it is closed, so a
// test that previews never waits for a user.
class PreviewCatcher {
public:
    PreviewCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* preview = qobject_cast<kovrel::report::PreviewWindow*>(w);
                if (!preview || !preview->isVisible())
                    continue;
                document_ = preview->document();
                caption_ = preview->windowTitle();
                ++previews_;
                if (whileOpen)
                    whileOpen();
                preview->close();
            }
        });
        timer_.start();
    }
    std::function<void()> whileOpen;
    int previews() const { return previews_; }
    const kovrel::report::Document& document() const { return document_; }
    const QString& caption() const { return caption_; }

private:
    QTimer timer_;
    int previews_ = 0;
    kovrel::report::Document document_;
    QString caption_;
};
