#pragma once
// The components of one scene object, in the order they were added. Most objects have one to
// three (a plant: its transform, its logic, its trigger), so that many live inside the object
// itself; a longer list moves to the heap. Erasing keeps the order of the rest. Counts are 16
// bits wide so the whole list fits in the room a std::vector takes beside an object's fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace hi {

class Component;

class ComponentList {
public:
    using Slot = std::unique_ptr<Component>;
    static constexpr std::size_t kInline = 3;
    static constexpr std::size_t kMax = 0xFFFF;

    ComponentList() {}
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // Destroys the components first to last.
    ~ComponentList() {
        for (Slot& s : *this) s.~Slot();
        if (OnHeap()) ::operator delete(heap_);
    }

    Slot* begin() { return Data(); }
    Slot* end() { return Data() + size_; }
    const Slot* begin() const { return Data(); }
    const Slot* end() const { return Data() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Slot& operator[](std::size_t i) { return Data()[i]; }
    const Slot& operator[](std::size_t i) const { return Data()[i]; }
    Slot& back() { return Data()[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }
    void push_back(Slot c) {
        if (size_ == capacity_) Grow(std::min<std::size_t>(capacity_ * 2, kMax));
        new (Data() + size_) Slot(std::move(c));
        ++size_;
    }
    // Removes the entry at `at` (destroying its component) and closes the gap.
    Slot* erase(const Slot* at) {
        Slot* d = Data();
        auto i = static_cast<std::size_t>(at - d);
        std::move(d + i + 1, d + size_, d + i);
        d[--size_].~Slot();
        return d + i;
    }

private:
    bool OnHeap() const { return capacity_ > kInline; }
    Slot* Data() { return OnHeap() ? heap_ : local_; }
    const Slot* Data() const { return OnHeap() ? heap_ : local_; }
    void Grow(std::size_t n) {
        if (n > kMax || n <= size_) throw std::length_error("a scene object holds at most 65535 components");
        auto* fresh = static_cast<Slot*>(::operator new(n * sizeof(Slot)));
        Slot* old = Data();
        for (std::size_t i = 0; i < size_; ++i) {
            new (fresh + i) Slot(std::move(old[i]));
            old[i].~Slot();
        }
        if (OnHeap()) ::operator delete(heap_);
        heap_ = fresh;
        capacity_ = static_cast<std::uint16_t>(n);
    }

    union {
        Slot local_[kInline];
        Slot* heap_;
    };
    std::uint16_t size_ = 0;
    std::uint16_t capacity_ = kInline;
};

}  // namespace hi
