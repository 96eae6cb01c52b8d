/*
 * Runs a Report into a Document, one fresh Generator::Impl per call, so no position or page state
 * carries over between runs. run() fires the report's beforePrint, collects the group levels,
 * opens and walks the dataset, then prints the summary and closes the last page. Every band goes
 * through printBand, which measures it, breaks the page when it no longer fits and places its
 * controls. The page cursor y_, the lower limit contentBottom_, the flow counter and the kept_
 * marker are shared by printBand, breakPage and newPage. Work that controls defer through
 * Placement is applied only after every page exists.
 */
#include "report/report.h"

#include "db/dataset.h"
#include "report/controls.h"
#include "report/expression.h"
#include "report/metrics.h"
#include "report/placement.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace kovrel::report {

namespace {

// Room for rounding in "does the band fit".
constexpr double kEpsilon = 1e-6;

} // namespace

class Generator::Impl {
public:
    explicit Impl(Report& report) : r_(report) {}

    Document run() {
        doc_ = {};
        doc_.title = r_.title();
        deferred_.clear();
        kept_.reset();
        // Taken once, so every page of the run shows the same print time.
        printTime_ = r_.clock ? r_.clock() : QDateTime::currentDateTime();
        printable_ = r_.page().printableRect();

        if (r_.beforePrint)
            r_.beforePrint(r_);

        // Collected after beforePrint, so a handler that enables or disables group headers changes
        // the grouping of this run.
        collectGroups();
        db::Dataset* ds = r_.dataset();
        bool hasRecords = true;
        if (ds) {
            if (!ds->active())
                ds->open();
            // Rewinding before the eof test makes an empty dataset detectable; with printIfEmpty
            // off, the document gets no pages, and no page header or footer fires.
            ds->first();
            hasRecords = !ds->eof();
            if (!hasRecords && !r_.printIfEmpty())
                return std::move(doc_);
        }

        // An empty dataset with printIfEmpty on still gets a page with page and column headers,
        // the summary and the footer; only details, groups and orphan footers are skipped.
        newPage();
        if (hasRecords) {
            if (ds)
                runRecords(*ds);
            else
                printRecord();
            // Orphan footers print after the last record's group footers and before the summary.
            for (Band* footer : orphanFooters_)
                printBand(*footer, true);
        }
        forEach(BandType::Summary, [this](Band& b) { printBand(b, true); });
        // Passing true lets Options::lastPageFooter suppress the footer of this final page.
        closePage(true);

        // Each deferred task edits the finished document in place, so it can use the final page
        // count.
        for (const auto& work : deferred_)
            work(doc_);
        return std::move(doc_);
    }

private:
    // ----------------------------------------------------------- records

    void runRecords(db::Dataset& ds) {
        // Stores each group's value from the first record and prints every header, outer to inner,
        // before the first detail.
        openGroups(0);
        for (;;) {
            printRecord();
            // Bookmarked before next() so the footers of a broken group can still read the old
            // record.
            const db::Bookmark old = ds.bookmark();
            ds.next();
            // At the end of the data, the closeGroups(0) below runs without returning to a
            // bookmark.
            if (ds.eof())
                break;
            // Example with groups [Country, City]: if only City changes, level is 1, so the City
            // footer and City header print; if Country changes, level is 0, and the City and
            // Country footers print, then the Country and City headers.
            const int level = brokenLevel();
            if (level >= 0) {
                // Footers see the old group's last record.
                const db::Bookmark now = ds.bookmark();
                // Back to the old record for the footers, forward again for the new headers.
                ds.gotoBookmark(old);
                closeGroups(level);
                ds.gotoBookmark(now);
                openGroups(level);
            }
        }
        closeGroups(0);
    }

    void printRecord() {
        forEach(BandType::Detail, [this](Band& b) { printBand(b, true); });
        printSubDetails(nullptr);
    }

    // Recursive: a null master selects the sub-details of the report's own detail, and each
    // printed sub-detail record prints its own sub-details. The header and footer print even when
    // the sub-detail has no dataset or an empty one. The dataset is rewound each time its master
    // prints.
    void printSubDetails(const Band* master) {
        for (const auto& owned : r_.bands()) {
            Band& sd = *owned;
            if (sd.type() != BandType::SubDetail || sd.master() != master || !sd.enabled())
                continue;
            if (sd.headerBand())
                printBand(*sd.headerBand(), true);
            if (db::Dataset* ds = sd.dataset()) {
                if (!ds->active())
                    ds->open();
                for (ds->first(); !ds->eof(); ds->next()) {
                    printBand(sd, true);
                    printSubDetails(&sd);
                }
            }
            if (sd.footerBand())
                printBand(*sd.footerBand(), true);
        }
    }

    // ------------------------------------------------------------ groups

    struct Group {
        Band* header;
        Expression expression;
        QVariant value;
    };

    // groups_ follows band list order, which is the nesting order. A footer whose header is
    // disabled, or that no header names, ends up in orphanFooters_.
    void collectGroups() {
        groups_.clear();
        orphanFooters_.clear();
        std::vector<const Band*> footers;
        for (const auto& b : r_.bands()) {
            if (b->type() == BandType::GroupHeader && b->enabled()) {
                groups_.push_back({b.get(), Expression(b->expression()), {}});
                if (b->footerBand())
                    footers.push_back(b->footerBand());
            }
        }
        // A footer whose group is not in use closes the whole data once.
        for (const auto& b : r_.bands())
            if (b->type() == BandType::GroupFooter &&
                std::find(footers.begin(), footers.end(), b.get()) == footers.end())
                orphanFooters_.push_back(b.get());
    }

    QVariant groupValue(const Group& g) const { return g.expression.evaluate(resolver()); }

    // Returns the outermost level whose value changed, or -1. Since openGroups and closeGroups
    // start from this level, every inner level breaks with it.
    int brokenLevel() const {
        for (size_t i = 0; i < groups_.size(); ++i)
            if (!sameGroupValue(groupValue(groups_[i]), groups_[i].value))
                return static_cast<int>(i);
        return -1;
    }

    void openGroups(int from) {
        for (size_t i = static_cast<size_t>(from); i < groups_.size(); ++i) {
            // The value is stored before the header prints, so the next brokenLevel compares
            // against this record.
            groups_[i].value = groupValue(groups_[i]);
            printBand(*groups_[i].header, true);
        }
    }

    void closeGroups(int downTo) {
        // Innermost first, down to and including level downTo; a group without a footer band is
        // skipped.
        for (int i = static_cast<int>(groups_.size()) - 1; i >= downTo; --i)
            if (Band* footer = groups_[static_cast<size_t>(i)].header->footerBand())
                printBand(*footer, true);
    }

    // ------------------------------------------------------------- bands

    template <class F> void forEach(BandType type, F f) {
        // Visits disabled bands too; printBand and printFooter skip them.
        for (const auto& b : r_.bands())
            if (b->type() == type)
                f(*b);
    }

    // Children in band list order, which is the order they print in.
    std::vector<Band*> children(const Band& parent) const {
        std::vector<Band*> out;
        for (const auto& b : r_.bands())
            if (b->type() == BandType::Child && b->parentBand() == &parent)
                out.push_back(b.get());
        return out;
    }

    // One occurrence of a band and then of its children. In the flow a
    // band that does not fit goes to a new page (unless it is the first
    // on its page), taking the headers kept with it; page headers stay
    // where they are put. `inKept`: a child of a band kept with the next.
    bool printBand(Band& band, bool flow, bool inKept = false) {
        // A disabled band fires no events, prints no children and counts as not printed.
        if (!band.enabled())
            return false;
        bool print = true;
        // beforePrint may veto this occurrence. afterPrint still fires, with print false, but the
        // children are skipped.
        if (band.beforePrint)
            band.beforePrint(band, print);
        // Worked out before printing, so this band's children are passed as kept too.
        const bool keeps = flow && (inKept || band.keepWithNext());
        if (print) {
            const double h = occurrenceHeight(band);
            // Breaks only in the flow and only when a flow band is already on the page, so a band
            // too tall for an empty page is cut rather than breaking again and again. Example:
            // contentBottom_ 1000, y_ 950, h 80 gives 1030, so the page breaks.
            if (flow && flowOnPage_ > 0 && y_ + h > contentBottom_ + kEpsilon)
                breakPage();
            // The marker is reset after any break, so the bands kept with this one have already
            // moved along with it. The first keep-with-next band of a chain records where the
            // chain starts; later bands of the chain leave it unchanged.
            if (flow && !inKept) {
                if (!band.keepWithNext())
                    kept_.reset();
                else if (!kept_)
                    kept_ = Kept{doc_.pages.size() - 1,
                                 doc_.pages.back().bands.size(),
                                 doc_.pages.back().items.size(),
                                 y_,
                                 flowOnPage_,
                                 deferred_.size()};
            }
            // Taller than the room a page has for it: cut at the bottom.
            const double room = (flow ? contentBottom_ : printable_.bottom()) - y_;
            // Flow bands end above the footer reserve, while page headers may reach the printable
            // bottom. Example: room 120 and h 300 place 120, and markCut shortens wrapped text to
            // fit; with room at or below 0, the full height is placed.
            const double placed = h > room + kEpsilon && room > 0 ? room : h;
            place(band, y_, placed);
            y_ += placed;
            // Counts flow bands on this page; page headers and column headers are not counted.
            if (flow)
                ++flowOnPage_;
        }
        if (band.afterPrint)
            band.afterPrint(band, print);
        if (print)
            for (Band* child : children(band))
                printBand(*child, flow, keeps);
        return print;
    }

    // The height of this occurrence: the designed one, or more where a
    // word-wrapped text grows past the band's bottom with what it shows now.
    double occurrenceHeight(const Band& band) {
        // Measures in a box at top 0 with band index -1, so the fit's bottom is the height the
        // text needs. Only enabled, visible, word-wrapped text controls count. Example: a band of
        // 40 whose text fits to 57.3 gets 58.
        double h = band.height();
        const Placement measuring(context(), -1,
                                  QRectF(printable_.left(), 0, printable_.width(), h));
        for (const auto& c : band.controls()) {
            const auto* text = dynamic_cast<const TextControl*>(c.get());
            if (text && text->wordWrap() && c->enabled() && c->visible())
                h = std::max(h,
                             std::ceil(text->layout().fit(text->displayText(&measuring)).bottom()));
        }
        return h;
    }

    // --------------------------------------------- bands kept together

    // Where the bands waiting for the next one begin on the last page.
    struct Kept {
        // Index of the page the chain starts on.
        size_t page;
        // Band and item counts on that page before the chain, where the cut starts.
        size_t bands;
        size_t items;
        double y;
        int flowBefore; // flow bands above them on their page
        // Size of deferred_ when the chain began; a larger size means one of its bands queued work
        // tied to its position.
        size_t deferred;
    };

    // A new page for a band that does not fit; the bands kept with it
    // move along, unless nothing else is on their page or they wait for
    // the page count.
    void breakPage() {
        // Carried only when the chain began on the current page, something in the flow sits above
        // it (otherwise moving gains no room) and none of its bands queued deferred work.
        const bool carry = kept_ && kept_->page + 1 == doc_.pages.size() && kept_->flowBefore > 0 &&
                           kept_->deferred == deferred_.size();
        if (!carry) {
            kept_.reset();
            newPage();
            return;
        }
        Page& old = doc_.pages.back();
        const auto bandsFrom = static_cast<std::ptrdiff_t>(kept_->bands);
        const auto itemsFrom = static_cast<std::ptrdiff_t>(kept_->items);
        // The chain's placements and items are copied, then cut off the old page before newPage
        // closes it with its footer.
        std::vector<BandPlacement> bands(old.bands.begin() + bandsFrom, old.bands.end());
        std::vector<Primitive> items(old.items.begin() + itemsFrom, old.items.end());
        old.bands.erase(old.bands.begin() + bandsFrom, old.bands.end());
        old.items.erase(old.items.begin() + itemsFrom, old.items.end());
        const double height = y_ - kept_->y;
        const int flow = flowOnPage_ - kept_->flowBefore;
        const double top = kept_->y;
        kept_.reset();
        // Closes the old page with its footer and opens the new one with its headers; y_ now lies
        // below those headers.
        newPage();

        Page& page = doc_.pages.back();
        const int firstBand = static_cast<int>(page.bands.size());
        // Band indices of moved text items shift too. Example: a chain that started at band 5 and
        // lands after 2 header bands gives firstBand 2 and an offset of -3.
        const QPointF shift(0, y_ - top);
        for (BandPlacement& b : bands) {
            b.rect.translate(shift);
            page.bands.push_back(std::move(b));
        }
        for (Primitive& item : items) {
            std::visit([&](auto& p) { moveItem(p, shift, firstBand - int(bandsFrom)); }, item);
            page.items.push_back(std::move(item));
        }
        // They stay the start of what waits for the next band; with nothing
        // above them now, they never move again.
        kept_ =
            Kept{doc_.pages.size() - 1, size_t(firstBand), page.items.size() - items.size(), y_, 0,
                 deferred_.size()};
        // The band that caused the break is then placed below the carried chain.
        y_ += height;
        flowOnPage_ += flow;
    }

    // std::visit picks one overload per Primitive kind. A text item with band -1 belongs to no
    // band, and lines, rects and images keep no band index.
    static void moveItem(TextItem& t, QPointF shift, int bandOffset) {
        t.rect.translate(shift);
        if (t.band >= 0)
            t.band += bandOffset;
    }
    static void moveItem(LineItem& l, QPointF shift, int) {
        l.from += shift;
        l.to += shift;
    }
    static void moveItem(RectItem& r, QPointF shift, int) { r.rect.translate(shift); }
    static void moveItem(ImageItem& i, QPointF shift, int) { i.rect.translate(shift); }

    void place(const Band& band, double y, double height) {
        Page& page = doc_.pages.back();
        const QRectF rect(printable_.left(), y, printable_.width(), height);
        const int index = static_cast<int>(page.bands.size());
        // The index pushed here is the one that Placement and text items use for this band.
        page.bands.push_back({band.name(), rect});
        // The background rect comes before the controls so they paint over it; an invalid or white
        // colour adds none.
        if (band.color().isValid() && band.color() != QColor(Qt::white))
            page.items.push_back(RectItem{rect, band.color(), QColor(), 1.0, Qt::SolidLine, false});

        const size_t first = page.items.size();
        Placement placement(context(), index, rect);
        for (const auto& c : band.controls())
            if (c->enabled() && c->visible())
                c->place(placement);
        // Only the items this band added, from index first on, are checked for cutting.
        for (size_t i = first; i < page.items.size(); ++i)
            if (auto* t = std::get_if<TextItem>(&page.items[i]); t && t->wordWrap)
                markCut(*t, rect.bottom());
        // The frame is drawn last, on top of the controls.
        drawFrame(page, rect, band.frame());
    }

    // A wrapped text that needs more than its box or its band leaves it
    // keeps the lines that fit and ends in an ellipsis, so nothing is lost
    // unseen.
    static void markCut(TextItem& t, double bandBottom) {
        // The limit is the lower of the text box and the band bottom. A binary search over
        // character counts finds the longest prefix that still fits with the ellipsis; mid rounds
        // up so low always moves. If low ends at 0, only the ellipsis is left.
        const double bottom = std::min(t.rect.bottom(), bandBottom);
        if (t.rect.top() + textSize(t.font, t.text, t.rect.width()).height() <= bottom + kEpsilon)
            return;
        const double room = bottom - t.rect.top();
        const QString ellipsis = QStringLiteral("\u2026");
        auto fits = [&](qsizetype n) {
            return textSize(t.font, t.text.left(n).trimmed() + ellipsis, t.rect.width()).height() <=
                   room + kEpsilon;
        };
        qsizetype low = 0, high = t.text.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (fits(mid))
                low = mid;
            else
                high = mid - 1;
        }
        t.text = t.text.left(low).trimmed() + ellipsis;
        // The box shrinks to the limit but never above its own top.
        t.rect.setBottom(std::max(bottom, t.rect.top()));
    }

    // One line per enabled side, in the frame's colour and width.
    static void drawFrame(Page& page, const QRectF& r, const Frame& f) {
        auto line = [&](QPointF a, QPointF b) {
            page.items.push_back(LineItem{a, b, f.color, f.width, Qt::SolidLine});
        };
        if (f.top)
            line(r.topLeft(), r.topRight());
        if (f.bottom)
            line(r.bottomLeft(), r.bottomRight());
        if (f.left)
            line(r.topLeft(), r.bottomLeft());
        if (f.right)
            line(r.topRight(), r.bottomRight());
    }

    Placement::Context context() {
        Placement::Context c;
        c.document = &doc_;
        // The last page is the one being filled.
        c.pageIndex = static_cast<int>(doc_.pages.size()) - 1;
        c.printTime = printTime_;
        c.datasets = resolver();
        // Lets controls queue work that run() applies after the last page.
        c.deferred = &deferred_;
        return c;
    }

    Expression::DatasetResolver resolver() const {
        Report* r = &r_;
        // Looks datasets up through the report at evaluation time, so expressions see each
        // dataset's current record.
        return [r](const QString& name) { return r->datasetByName(name); };
    }

    // ------------------------------------------------------------- pages

    // The page footer and its children, by their heights as the page opens.
    double footerReserve() {
        // Every enabled page footer chain counts, although its beforePrint may still skip bands
        // when the page closes. The data is whatever record is current when the page opens.
        double h = 0;
        for (const auto& b : r_.bands())
            if (b->type() == BandType::PageFooter && b->enabled())
                h += chainHeight(*b);
        return h;
    }

    double chainHeight(const Band& band) {
        double h = occurrenceHeight(band);
        for (const Band* child : children(band))
            if (child->enabled())
                h += chainHeight(*child);
        return h;
    }

    void newPage() {
        // Closes the open page first, so its footer prints before the next page starts; pageOpen_
        // keeps the first call from closing nothing.
        if (pageOpen_)
            closePage(false);
        Page page;
        page.size = r_.page().sizePixels();
        // A page holds about as much as the one before: its room is taken
        // at once rather than grown item by item, which moved every item
        // placed so far at each growth.
        if (!doc_.pages.empty()) {
            page.bands.reserve(doc_.pages.back().bands.size());
            page.items.reserve(doc_.pages.back().items.size());
        }
        doc_.pages.push_back(std::move(page));
        pageOpen_ = true;
        y_ = printable_.top();
        flowOnPage_ = 0;
        contentBottom_ = printable_.bottom() - footerReserve();
        // Page and column headers print outside the flow: they never break, never count as flow
        // and never touch the kept marker.
        if (doc_.pages.size() > 1 || r_.options().firstPageHeader)
            forEach(BandType::PageHeader, [this](Band& b) { printBand(b, false); });
        forEach(BandType::ColumnHeader, [this](Band& b) { printBand(b, false); });
    }

    void closePage(bool last) {
        if (!last || r_.options().lastPageFooter)
            forEach(BandType::PageFooter, [this](Band& b) { printFooter(b); });
        // The page frame is drawn after the footer, around the whole printable area.
        drawFrame(doc_.pages.back(), printable_, r_.page().frame);
        pageOpen_ = false;
    }

    // The page footer sits on the bottom margin: every band of its chain
    // is asked first, then the printed ones are placed upwards from there.
    void printFooter(Band& footer) {
        struct Occurrence {
            Band* band;
            bool printed;
            double height = 0;
        };
        std::vector<Occurrence> chain;
        // The lambda gets itself as a parameter so it can recurse. All beforePrint decisions are
        // made before anything is placed, so the total height is known.
        auto ask = [&](auto& self, Band& band) -> void {
            if (!band.enabled())
                return;
            bool print = true;
            if (band.beforePrint)
                band.beforePrint(band, print);
            chain.push_back({&band, print, print ? occurrenceHeight(band) : 0.0});
            if (print)
                for (Band* child : children(band))
                    self(self, *child);
        };
        ask(ask, footer);
        double total = 0;
        for (const auto& o : chain)
            total += o.height;
        // The chain ends on the printable bottom. Example: a footer of 30 with a child of 20 puts
        // the footer at bottom-50 and the child at bottom-20.
        double y = printable_.bottom() - total;
        for (const auto& o : chain)
            if (o.printed) {
                place(*o.band, y, o.height);
                y += o.height;
            }
        // afterPrint fires only after the whole chain is placed, including for skipped bands.
        for (const auto& o : chain)
            if (o.band->afterPrint)
                o.band->afterPrint(*o.band, o.printed);
    }

    Report& r_;
    Document doc_;
    std::vector<Placement::Deferred> deferred_;
    QDateTime printTime_;
    QRectF printable_;
    std::vector<Group> groups_;
    std::vector<Band*> orphanFooters_;
    bool pageOpen_ = false;
    // Next free y on the current page.
    double y_ = 0;
    // Lowest y flow bands may reach: the printable bottom minus the footer reserve.
    double contentBottom_ = 0;
    int flowOnPage_ = 0;
    // Start of the chain of keep-with-next bands waiting for the next band; empty when there is
    // none.
    std::optional<Kept> kept_;
};

Generator::Generator(Report& report) : report_(report) {}
Generator::~Generator() = default;

Document Generator::run() {
    return Impl(report_).run();
}

} // namespace kovrel::report
