#pragma once

#include "report/document/displaylist.h"

#include <QWidget>

namespace kovrel::report {

// One page of the preview, drawn at a zoom factor (1 = one report pixel
// per screen pixel) on a grey margin.
class PageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 12;

    explicit PageView(QWidget* parent = nullptr);

    // Not owned; null shows nothing.
    void setPage(const Page* page);
    const Page* page() const { return page_; }
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Page* page_ = nullptr;
    double zoom_ = 1.0;
};

} // namespace kovrel::report
