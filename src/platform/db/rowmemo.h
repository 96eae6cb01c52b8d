#pragma once

#include "db/dataset.h"

#include <algorithm>
#include <vector>

namespace kovrel::db {

// What a walk works out from each row of a buffered dataset, kept under
// the row's stamp until the row changes. A walk repeated after each change
// of a row or two (a total worked out again after every typed line) reads
// only those rows' fields again and takes the others as they were, in row
// order, the dataset's cursor staying where it is. Stamps are unique
// across datasets: a memo serving two datasets in turn is never wrong,
// it reads each one's rows again.
template <class T> class RowMemo {
public:
    // Calls `each(const T&)` for every row row access sees, in order;
    // `read(position)` works T out of a row not seen since it changed.
    template <class Read, class Each>
    void forEach(const BufferedDataset& dataset, Read read, Each each) {
        dataset.stamps(stamps_);
        // kept_ is brought in line with the rows as the walk goes: a row
        // gone is dropped, a row new or changed read and put in its place.
        const quint64* stamps = stamps_.data();
        const size_t rows = stamps_.size();
        Kept* kept = kept_.data();
        size_t keptRows = kept_.size();
        for (size_t at = 0; at < rows; ++at) {
            const quint64 stamp = stamps[at];
            if (stamp == 0 || at >= keptRows || kept[at].stamp != stamp) {
                const size_t found = stamp == 0 ? keptRows : following(at, stamp);
                if (found < keptRows) {
                    // Rows gone.
                    kept_.erase(kept_.begin() + qsizetype(at), kept_.begin() + qsizetype(found));
                } else if (at < keptRows &&
                           (at + 1 == rows
                                ? keptRows == rows
                                : at + 1 < keptRows && kept[at + 1].stamp == stamps[at + 1])) {
                    // A row changed in its place.
                    kept[at] = Kept{stamp, read(int(at))};
                } else {
                    // A row new here. What is kept from here on stays only
                    // while it lines up with the rows ahead (not after
                    // another dataset).
                    if (at < keptRows && !ahead(at, kept[at].stamp))
                        kept_.erase(kept_.begin() + qsizetype(at), kept_.end());
                    kept_.insert(kept_.begin() + qsizetype(at), Kept{stamp, read(int(at))});
                }
                kept = kept_.data();
                keptRows = kept_.size();
            }
            each(static_cast<const T&>(kept[at].value));
        }
        kept_.erase(kept_.begin() + qsizetype(rows), kept_.end());
    }

    // The dataset shows the rows of the last walk, in its order, none of
    // them being edited: whatever that walk worked out of them holds.
    bool unchanged(const BufferedDataset& dataset) const {
        dataset.stamps(seen_);
        return seen_ == stamps_ && std::find(seen_.begin(), seen_.end(), 0) == seen_.end();
    }

private:
    struct Kept {
        quint64 stamp;
        T value;
    };
    // Rows keep their order between walks, a few of them gone, changed or
    // moved: the row with that stamp is looked for a few rows past `from`,
    // else read again. Past kept_: not found.
    static constexpr size_t kAhead = 8;
    size_t following(size_t from, quint64 stamp) const {
        for (size_t i = from + 1; i < kept_.size() && i <= from + kAhead; ++i)
            if (kept_[i].stamp == stamp)
                return i;
        return kept_.size();
    }

    // Some row a few rows past `from` has that stamp.
    bool ahead(size_t from, quint64 stamp) const {
        for (size_t i = from + 1; i < stamps_.size() && i <= from + kAhead; ++i)
            if (stamps_[i] == stamp)
                return true;
        return false;
    }

    std::vector<Kept> kept_;
    std::vector<quint64> stamps_; // the walk's, its room kept between walks
    mutable std::vector<quint64> seen_;
};

} // namespace kovrel::db
