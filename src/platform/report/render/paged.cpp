#include "report/render/paged.h"

#include "report/render/painter.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace kovrel::report {

QPageLayout pageLayout(const Page& page) {
    const double width = pixelsToMm(page.size.width());
    const double height = pixelsToMm(page.size.height());
    const bool landscape = width > height;
    const QPageSize size(landscape ? QSizeF(height, width) : QSizeF(width, height),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Millimeter);
}

bool paintPages(QPagedPaintDevice& device, double dpi, const Document& document, int first,
                int last) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = first; i <= last; ++i) {
        const Page& page = document.pages[static_cast<size_t>(i)];
        if (i > first) {
            device.setPageLayout(pageLayout(page));
            if (!device.newPage())
                return false;
        }
        painter.save();
        painter.scale(deviceScale(dpi), deviceScale(dpi));
        paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

} // namespace kovrel::report
