/*
 * Records touching pairs in a vector that keeps first-met order, with a map from the two uids to
 * the row. Touch adds or refreshes a pair, and Compact drops those marked finished.
 */
#include "platform/physics/ContactPairs.h"

#include <utility>

namespace hi {

void ContactPairs::Touch(int a, std::uint32_t uidA, int b, std::uint32_t uidB, bool trigger,
                         std::uint64_t step, const ContactPoint* contact, int contactCount) {
    // The size before the push is the row a new pair will take.
    auto [it, inserted] = index_.try_emplace(Key(uidA, uidB), pairs_.size());
    if (inserted) {
        Pair p;
        p.contact = contact ? *contact : ContactPoint{};
        if (uidA > uidB) {
            std::swap(a, b);
            std::swap(uidA, uidB);
            // Swapping the sides reverses the normal, which must point from b toward a.
            p.contact.normal = -p.contact.normal;
        }
        p.a = a;
        p.b = b;
        p.uidA = uidA;
        p.uidB = uidB;
        p.trigger = trigger;
        p.contactCount = contactCount;
        pairs_.push_back(p);
    }
    pairs_[it->second].seen = step;
}

void ContactPairs::Compact() {
    std::erase_if(pairs_, [](const Pair& p) { return p.seen == 0; });
    // Erasing shifts later rows down, so the stored positions are rebuilt.
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(Key(pairs_[i].uidA, pairs_[i].uidB), i);
}

}  // namespace hi
