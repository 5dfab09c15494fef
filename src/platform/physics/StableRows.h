#pragma once
// Rows that never move once made, in blocks of a thousand: the world's collider table. A
// deque would do, but its blocks of 512 bytes hold four rows and leave a fifth of each
// unused; a field of 100 000 plants pays for that.
// Internal to platform/physics.

#include <cstddef>
#include <memory>
#include <vector>

namespace hi {

template <class T, std::size_t kPerBlock = 1024>
class StableRows {
public:
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
    const T& operator[](std::size_t i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }
    T& emplace_back() {
        if (size_ == blocks_.size() * kPerBlock) blocks_.push_back(std::make_unique<T[]>(kPerBlock));
        return (*this)[size_++];
    }
    void clear() {
        blocks_.clear();
        size_ = 0;
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (std::size_t i = 0; i < size_; ++i) fn((*this)[i]);
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace hi
