#pragma once

#include "report/document/displaylist.h"
#include "report/expression.h"

#include <QDateTime>
#include <QPointF>
#include <functional>
#include <vector>

namespace kovrel::report {

// What a control needs while the generator places its band on a page:
// where the band lies, the page, the run's clock and datasets. Controls
// copy their content into the page through it.
class Placement {
public:
    // Work that can only be done once the number of pages is known.
    using Deferred = std::function<void(Document& document)>;

    struct Context {
        Document* document = nullptr;
        int pageIndex = 0; // 0-based, into document->pages
        QDateTime printTime;
        Expression::DatasetResolver datasets;
        std::vector<Deferred>* deferred = nullptr;
    };

    Placement(const Context& context, int bandIndex, QRectF bandRect)
        : context_(context), bandIndex_(bandIndex), bandRect_(bandRect) {}

    const QRectF& bandRect() const { return bandRect_; }
    int bandIndex() const { return bandIndex_; }
    int pageNumber() const { return context_.pageIndex + 1; }
    int pageIndex() const { return context_.pageIndex; }
    const QDateTime& printTime() const { return context_.printTime; }
    const Expression::DatasetResolver& datasets() const { return context_.datasets; }

    // Adds a primitive to the page; returns its index in the page's items.
    size_t add(Primitive item) {
        auto& items = context_.document->pages[static_cast<size_t>(context_.pageIndex)].items;
        items.push_back(std::move(item));
        return items.size() - 1;
    }
    void defer(Deferred work) { context_.deferred->push_back(std::move(work)); }

private:
    Context context_;
    int bandIndex_;
    QRectF bandRect_;
};

} // namespace kovrel::report
