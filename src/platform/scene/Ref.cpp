#include "platform/scene/Ref.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

namespace hi {
namespace {

// Slots of one size in blocks that are never returned; a free slot holds the link to the next
// free one, so the free list costs nothing beside them. The scene lives on the main thread.
class SlotPool {
public:
    void* Take(std::size_t size) {
        if (!free_) Refill(size);
        void* p = free_;
        free_ = *static_cast<void**>(p);
        return p;
    }
    void Give(void* p) {
        *static_cast<void**>(p) = free_;
        free_ = p;
    }

private:
    void Refill(std::size_t size) {
        constexpr std::size_t kBlockBytes = 64 * 1024;
        std::size_t n = std::max<std::size_t>(kBlockBytes / size, 16);
        auto* block = static_cast<char*>(::operator new(n* size));
        for (std::size_t i = n; i-- > 0;) Give(block + i * size);
    }
    void* free_ = nullptr;
};

// Tokens are small and made by the thousand (one per object and component).
struct TokenPool {
    SlotPool slots;
    LifeToken* Take() { return new (slots.Take(sizeof(LifeToken))) LifeToken(); }
    void Give(LifeToken* t) { slots.Give(t); }
};
static_assert(sizeof(LifeToken) >= sizeof(void*));

// One pool per size in steps of 8 bytes up to kMaxPooled; larger objects go to the heap.
// Sanitized builds use the heap for all, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr std::size_t kStep = 8, kMaxPooled = 512;

SlotPool& ObjectPool(std::size_t rounded) {
    static auto* pools = new std::array<SlotPool, kMaxPooled / kStep>();  // outlives every object
    return (*pools)[rounded / kStep - 1];
}

TokenPool& Pool() {
    static TokenPool* pool = new TokenPool();  // outlives every static handle
    return *pool;
}

}  // namespace

LifeToken* LifeToken::Acquire() {
    LifeToken* t = Pool().Take();
    t->refs = 1;
    return t;
}

void LifeToken::Release(LifeToken* t) {
    if (--t->refs == 0) Pool().Give(t);
}

void* Object::operator new(std::size_t size) {
    std::size_t rounded = (size + kStep - 1) / kStep * kStep;
    if (kSanitized || rounded > kMaxPooled) return ::operator new(size);
    return ObjectPool(rounded).Take(rounded);
}

void Object::operator delete(void* p, std::size_t size) {
    std::size_t rounded = (size + kStep - 1) / kStep * kStep;
    if (kSanitized || rounded > kMaxPooled) return ::operator delete(p);
    ObjectPool(rounded).Give(p);
}

}  // namespace hi
