#pragma once

#include "report/document/displaylist.h"
#include "report/preview/previewwindow.h"
#include "support/userinput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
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

// Closes `preview` with its own "Fechar" button, as a user does; one
// that stays open fails the test and is closed, so the test ends.
inline void closePreviewByHand(QWidget& preview) {
    // A preview deletes itself once closed: look at it only while it lives.
    const QPointer<QWidget> vivo(&preview);
    kovrel::testing::clickButton(preview, QStringLiteral("Fechar"));
    if (vivo && vivo->isVisible()) {
        ADD_FAILURE() << "the preview did not close";
        vivo->close();
    }
}

// A last step for `script`: a further preview, which should not come up,
// is closed and noted in `further`, so the test ends either way.
inline void closeAFurtherPreview(kovrel::testing::ModalScript& script, bool& further) {
    script.on(QStringLiteral("QRStandardPreview"), [&further](QWidget& janela) {
        further = true;
        janela.close();
    });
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
