#include "platform/scene/Ref.h"

#include <memory>
#include <new>
#include <vector>

namespace hi {
namespace {

// Tokens are small and made by the thousand (one per object and component): blocks of them
// keep them off the general heap, and a free token holds the link to the next free one, so
// the free list costs nothing beside them. Blocks are never returned.
union TokenSlot {
    TokenSlot() : next(nullptr) {}
    TokenSlot* next;
    LifeToken token;
};

struct TokenPool {
    static constexpr std::size_t kBlock = 4096;
    std::vector<std::unique_ptr<TokenSlot[]>> blocks;
    TokenSlot* free = nullptr;
    LifeToken* Take() {
        if (!free) {
            blocks.push_back(std::make_unique<TokenSlot[]>(kBlock));
            TokenSlot* b = blocks.back().get();
            for (std::size_t i = kBlock; i-- > 0;) {
                b[i].next = free;
                free = b + i;
            }
        }
        TokenSlot* s = free;
        free = s->next;
        return new (&s->token) LifeToken();
    }
    void Give(LifeToken* t) {
        auto* s = reinterpret_cast<TokenSlot*>(t);  // a union's members share its address
        s->next = free;
        free = s;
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
    return t;
}

void LifeToken::Release(LifeToken* t) {
    if (--t->refs == 0) Pool().Give(t);
}

}  // namespace hi
