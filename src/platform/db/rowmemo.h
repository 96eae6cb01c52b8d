#pragma once

#include "db/dataset.h"

#include <utility>
#include <vector>

namespace kovrel::db {

// What a walk works out from each row of a buffered dataset, kept under
// the row's stamp until the row changes. A walk repeated after each change
// of a row or two (a total worked out again after every typed line) reads
// only those rows' fields again and takes the others as they were, in row
// order, the dataset's cursor staying where it is. Stamps are unique
// across datasets: a memo serving two datasets in turn is never wrong,
// it only reads each one's rows again.
template <class T> class RowMemo {
public:
    // Calls `each(const T&)` for every row row access sees, in order;
    // `read(position)` works T out of a row not seen since it changed.
    template <class Read, class Each>
    void forEach(const BufferedDataset& dataset, Read read, Each each) {
        dataset.stamps(stamps_);
        const size_t rows = stamps_.size();
        size_t position = 0;
        // Most walks find every row as the last one left it.
        if (rows == kept_.size())
            for (; position < rows; ++position) {
                const quint64 stamp = stamps_[position];
                if (stamp == 0 || stamp != kept_[position].stamp)
                    break;
                each(static_cast<const T&>(kept_[position].value));
            }
        if (position == rows)
            return;
        now_.clear();
        now_.reserve(rows);
        for (size_t i = 0; i < position; ++i)
            now_.push_back(std::move(kept_[i]));
        size_t last = position; // the next row of the last walk
        for (; position < rows; ++position) {
            const quint64 stamp = stamps_[position];
            const size_t at = stamp == 0 ? kept_.size() : following(last, stamp);
            if (at < kept_.size()) {
                now_.push_back(std::move(kept_[at]));
                last = at + 1;
            } else {
                now_.push_back({stamp, read(int(position))});
            }
            each(static_cast<const T&>(now_.back().value));
        }
        kept_.swap(now_);
    }

private:
    struct Kept {
        quint64 stamp;
        T value;
    };
    // Rows keep their order between walks, a few of them gone, changed or
    // moved: the row with that stamp is looked for a few rows ahead of the
    // last one taken, else read again. Past kept_: not found.
    size_t following(size_t from, quint64 stamp) const {
        constexpr size_t kAhead = 8;
        for (size_t i = from; i < kept_.size() && i < from + kAhead; ++i)
            if (kept_[i].stamp == stamp)
                return i;
        return kept_.size();
    }

    std::vector<Kept> kept_;
    std::vector<Kept> now_;       // the next kept_, its room kept between walks
    std::vector<quint64> stamps_; // the walk's stamps, its room kept too
};

} // namespace kovrel::db
