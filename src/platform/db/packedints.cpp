/*
 * pack scans every value for the smallest (base_), the greatest common divisor of the distances
 * from it (step_) and the widest scaled distance. It then stores each scaled distance in width_
 * bytes. at reverses this as base + packed * step. pack starts with clear, so it replaces any
 * earlier content.
 */
#include "db/packedints.h"

#include <bit>
#include <cstring>
#include <numeric>

namespace kovrel::db {

// Packing copies the low bytes of a number first.
static_assert(std::endian::native == std::endian::little);

void PackedInts::clear() {
    *this = PackedInts();
}

void PackedInts::pack(const std::vector<qint64>& values) {
    clear();
    count_ = values.size();
    if (values.empty())
        return;
    // Unsigned arithmetic: distances between any two qint64 fit.
    quint64 lowest = quint64(values.front()) ^ (quint64(1) << 63);
    for (const qint64 v : values)
        lowest = std::min(lowest, quint64(v) ^ (quint64(1) << 63));
    base_ = lowest ^ (quint64(1) << 63);
    quint64 step = 0;
    quint64 widest = 0;
    for (const qint64 v : values) {
        const quint64 distance = quint64(v) - base_;
        if (step != 1) // once 1, always 1: most columns get there at once
            step = std::gcd(step, distance);
        widest = std::max(widest, distance);
    }
    // step is 0 only when every distance is 0, since gcd(0, d) is d; 1 keeps the division defined.
    // Example: {-2, 4, 10} gives base -2, distances 0, 6 and 12, and step 6, so 0, 1 and 2 are
    // stored in one byte each.
    step_ = step == 0 ? 1 : step;
    widest /= step_;
    width_ = widest == 0             ? 0
             : widest <= 0xff        ? 1
             : widest <= 0xffff      ? 2
             : widest <= 0xffffffffu ? 4
                                     : 8;
    data_.resize(count_ * size_t(width_)); // none when every value is the same
    unsigned char* out = data_.data();
    if (width_ == 0)
        return;
    for (const qint64 v : values) {
        const quint64 distance = quint64(v) - base_;
        const quint64 packed = step_ == 1 ? distance : distance / step_;
        std::memcpy(out, &packed, size_t(width_));
        out += width_;
    }
}

qint64 PackedInts::at(size_t index) const {
    const unsigned char* p = data_.data() + index * size_t(width_);
    quint64 packed = 0;
    switch (width_) {
    case 0:
        break;
    case 1:
        packed = *p;
        break;
    case 2: {
        quint16 v;
        std::memcpy(&v, p, 2);
        packed = v;
        break;
    }
    case 4: {
        quint32 v;
        std::memcpy(&v, p, 4);
        packed = v;
        break;
    }
    default:
        std::memcpy(&packed, p, 8);
    }
    // The unsigned arithmetic wraps back to the original value, undoing the wrap that pack used
    // for the distances; with width 0, every index returns base.
    return qint64(base_ + packed * step_);
}

} // namespace kovrel::db
