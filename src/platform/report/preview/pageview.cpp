/*
 * Draws one Page of a display list into a widget, scaled by the zoom factor and set in by kMargin
 * on every side. Whenever the page or the zoom changes, the widget resizes itself to the scaled
 * page plus margins, so an enclosing scroll area can scroll it.
 */
#include "report/preview/pageview.h"

#include "report/render/painter.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace kovrel::report {

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(shade);
}

void PageView::setPage(const Page* page) {
    page_ = page;
    resize(sizeHint());
    update();
}

void PageView::setZoom(double zoom) {
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

QSize PageView::sizeHint() const {
    if (!page_)
        return QSize(2 * kMargin, 2 * kMargin);
    // Rounded up so the widget is never smaller than the scaled page: 794 px at zoom 0.5 gives 397
    // + 24 = 421.
    return QSize(static_cast<int>(std::ceil(page_->size.width() * zoom_)) + 2 * kMargin,
                 static_cast<int>(std::ceil(page_->size.height() * zoom_)) + 2 * kMargin);
}

void PageView::paintEvent(QPaintEvent* event) {
    if (!page_)
        return;
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const QRectF sheet(kMargin, kMargin, page_->size.width() * zoom_, page_->size.height() * zoom_);
    // The dark shadow is filled first, offset by 3, and the white sheet covers it, so the shadow
    // shows only below and to the right.
    painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.fillRect(sheet, Qt::white);
    // Clipping to the sheet and mapping report pixels onto it keeps items outside the page off the
    // margin.
    painter.setClipRect(sheet, Qt::IntersectClip);
    painter.translate(sheet.topLeft());
    painter.scale(zoom_, zoom_);
    paintPage(painter, *page_);
}

} // namespace kovrel::report
