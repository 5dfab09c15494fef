/*
 * Keeps touching pairs in a vector in first-met order, beside a hash table that maps the two uids
 * to an index in it. Touch finds or adds a pair and stamps it with the step. Dispatch compares
 * that stamp and zeroes it for ended pairs, which Compact then erases.
 */
#include "platform/physics/ContactPairs.h"

#include <algorithm>
#include <utility>

namespace hi {

std::uint32_t ContactPairs::Find(std::uint64_t key) const {
    if (table_.empty()) return kNone;
    for (std::size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
        if (table_[i].key == key) return table_[i].pair;
        if (table_[i].key == 0) return kNone;
    }
}

bool ContactPairs::FindOrAdd(std::uint64_t key, std::uint32_t pair, std::uint32_t& found) {
    // Growing before the probe keeps half the places empty, so each search ends: with 16 places,
    // the ninth pair doubles the table to 32.
    if ((pairs_.size() + 1) * 2 > table_.size()) Rehash(std::max<std::size_t>(16, table_.size() * 2));
    for (std::size_t i = Home(key);; i = (i + 1) & (table_.size() - 1)) {
        if (table_[i].key == key) {
            found = table_[i].pair;
            return false;
        }
        if (table_[i].key == 0) {
            table_[i] = {key, pair};
            found = pair;
            return true;
        }
    }
}

void ContactPairs::Rehash(std::size_t places) {
    table_.assign(places, Place{});
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const std::uint64_t key = Key(pairs_[p].uidA, pairs_[p].uidB);
        std::size_t i = Home(key);
        while (table_[i].key != 0) i = (i + 1) & (table_.size() - 1);
        table_[i] = {key, static_cast<std::uint32_t>(p)};
    }
}

void ContactPairs::Touch(int a, std::uint32_t uidA, int b, std::uint32_t uidB, bool trigger,
                         std::uint64_t step, const ContactPoint* contact, int contactCount) {
    std::uint32_t at = 0;
    // The size passed here is the index that push_back below gives a new pair.
    if (FindOrAdd(Key(uidA, uidB), static_cast<std::uint32_t>(pairs_.size()), at)) {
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
    pairs_[at].seen = step;
}

void ContactPairs::Compact() {
    std::erase_if(pairs_, [](const Pair& p) { return p.seen == 0; });
    // Erasing shifts later pairs down, so the stored indexes must be rebuilt.
    Rehash(std::max<std::size_t>(16, table_.size()));
}

}  // namespace hi
