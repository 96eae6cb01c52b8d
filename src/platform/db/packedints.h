#pragma once

#include <QtGlobal>
#include <vector>

namespace kovrel::db {

// 64-bit numbers kept in the fewest bytes that hold them all: each is
// stored as its distance from the smallest, divided by the step they all
// share, in 1, 2, 4 or 8 bytes, or in none when they are all equal.
// Packed once from every value, then read.
class PackedInts {
public:
    void pack(const std::vector<qint64>& values);
    void clear();

    qint64 at(size_t index) const;
    size_t size() const { return count_; }
    // The bytes held: the values and the fixed part.
    size_t bytes() const { return data_.capacity() + sizeof *this; }

private:
    quint64 base_ = 0;
    quint64 step_ = 1;
    int width_ = 0;
    size_t count_ = 0;
    std::vector<unsigned char> data_;
};

} // namespace kovrel::db
