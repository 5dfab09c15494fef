#include "platform/scene/Ref.h"

#include <memory>
#include <vector>

namespace hi {
namespace {

// Tokens are small and made by the thousand (one per object and component): a free list
// over blocks keeps them off the general heap. Blocks are never returned.
struct TokenPool {
    static constexpr std::size_t kBlock = 4096;
    std::vector<std::unique_ptr<LifeToken[]>> blocks;
    std::vector<LifeToken*> free;
    LifeToken* Take() {
        if (free.empty()) {
            blocks.push_back(std::make_unique<LifeToken[]>(kBlock));
            LifeToken* b = blocks.back().get();
            free.reserve(free.size() + kBlock);
            for (std::size_t i = kBlock; i-- > 0;) free.push_back(b + i);
        }
        LifeToken* t = free.back();
        free.pop_back();
        return t;
    }
};

TokenPool& Pool() {
    static TokenPool* pool = new TokenPool();  // outlives every static handle
    return *pool;
}

}  // namespace

LifeToken* LifeToken::Acquire() {
    LifeToken* t = Pool().Take();
    t->refs = 1;
    t->alive = true;
    return t;
}

void LifeToken::Release(LifeToken* t) {
    if (--t->refs == 0) Pool().free.push_back(t);
}

}  // namespace hi
