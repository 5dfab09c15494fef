#pragma once
// The colliders that touch, kept in the order they first met, and the callbacks each owes
// after a step. Colliders are named by table row and by a uid that is never reused, so a pair
// whose collider left the world (and whose row was reused) is recognised and dropped silently.
// Internal to platform/physics.

#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

namespace hi {

class ContactPairs {
public:
    enum class Hook { Enter, Stay, Exit, Collision };

    struct Pair {
        int a = -1, b = -1;  // a has the lower uid
        std::uint32_t uidA = 0, uidB = 0;
        bool trigger = false;
        bool fresh = true;
        std::uint64_t seen = 0;  // step it was last found touching; 0: finished
        ContactPoint contact;    // normal points from b toward a
        int contactCount = 0;
    };

    bool Has(std::uint32_t uidA, std::uint32_t uidB) const { return Find(Key(uidA, uidB)) != kNone; }
    // Records that the pair touches during `step`; `contact` (normal from b toward a) is kept
    // from the first meeting.
    void Touch(int a, std::uint32_t uidA, int b, std::uint32_t uidB, bool trigger, std::uint64_t step,
               const ContactPoint* contact = nullptr, int contactCount = 0);
    // Records that a pair already met touches during `step`; false when the pair is new.
    bool TouchKnown(std::uint32_t uidA, std::uint32_t uidB, std::uint64_t step) {
        const std::uint32_t at = Find(Key(uidA, uidB));
        if (at == kNone) return false;
        pairs_[at].seen = step;
        return true;
    }
    std::size_t size() const { return pairs_.size(); }

    // Walks the pairs in first-met order: deliver(pair, hook) for each callback owed, in the
    // order a's side, then b's. Pairs with a side that left the world end without a call.
    template <class AliveFn, class DeliverFn>
    void Dispatch(std::uint64_t step, AliveFn&& alive, DeliverFn&& deliver);

private:
    static std::uint64_t Key(std::uint32_t x, std::uint32_t y) {
        return x < y ? (std::uint64_t{x} << 32) | y : (std::uint64_t{y} << 32) | x;
    }
    void Compact();

    // Pair index by key, open addressing in a power-of-two table at most half full. Uids start
    // at 1, so no key is 0, which marks an empty place. A node-based map would allocate for
    // every new pair and free them all at each compaction, which a busy step does often.
    struct Place {
        std::uint64_t key = 0;
        std::uint32_t pair = 0;
    };
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (table_.size() - 1);
    }
    std::uint32_t Find(std::uint64_t key) const;
    // The pair of `key`, or `pair` recorded as its pair when it has none; true when inserted.
    bool FindOrAdd(std::uint64_t key, std::uint32_t pair, std::uint32_t& found);
    void Rehash(std::size_t places);

    std::vector<Pair> pairs_;
    std::vector<Place> table_;
};

template <class AliveFn, class DeliverFn>
void ContactPairs::Dispatch(std::uint64_t step, AliveFn&& alive, DeliverFn&& deliver) {
    bool finished = false;
    // Callbacks never add pairs, but a copy keeps each call independent of the vector.
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair p = pairs_[i];
        bool bothAlive = alive(p.a, p.uidA) && alive(p.b, p.uidB);
        if (!bothAlive || p.seen != step) {
            pairs_[i].seen = 0;
            finished = true;
            if (bothAlive && p.trigger) deliver(p, Hook::Exit);
            continue;
        }
        pairs_[i].fresh = false;
        if (p.trigger)
            deliver(p, p.fresh ? Hook::Enter : Hook::Stay);
        else if (p.fresh)
            deliver(p, Hook::Collision);  // collisions report their start only
    }
    if (finished) Compact();
}

}  // namespace hi
