/*
 * Keeps one ordered handler list per event and calls it synchronously. Subscribing appends to the
 * list and files a copy of the callback under a fresh id; ending the subscription uses that id to
 * find the copy and take it out of the list again.
 */
#include "events/EventManager.h"

#include <algorithm>
#include <utility>

namespace hi {

const EventArgs& EventArgs::Empty() {
    static const EventArgs empty;
    return empty;
}

void CallBack::Combine(const CallBack& other) {
    list_.insert(list_.end(), other.list_.begin(), other.list_.end());
}

void CallBack::Remove(const CallBack& other) {
    if (other.list_.empty() || other.list_.size() > list_.size()) return;
    // Searches from the end, so with handlers A, B, A removing A leaves A, B and the earlier
    // subscription keeps its place in the order.
    auto it = std::find_end(list_.begin(), list_.end(), other.list_.begin(), other.list_.end());
    if (it != list_.end()) list_.erase(it, it + static_cast<std::ptrdiff_t>(other.list_.size()));
}

Subscription EventManager::Subscribe(EventDefine eventType, const CallBack& callBack) {
    table_->m_EventDic[static_cast<std::size_t>(eventType)].Combine(callBack);
    const std::uint64_t id = table_->nextId++;
    table_->live.emplace(id, std::make_pair(eventType, callBack));
    return Subscription(table_, id);
}

void EventManager::Table::Disconnect(std::uint64_t id) {
    auto it = live.find(id);
    // An id that has already been removed is ignored, so disconnecting twice does not take out
    // another equal handler.
    if (it == live.end()) return;
    m_EventDic[static_cast<std::size_t>(it->second.first)].Remove(it->second.second);
    live.erase(it);
}

void EventManager::Broadcast(EventDefine eventType, const EventArgs& pars) {
    const CallBack& entry = table_->m_EventDic[static_cast<std::size_t>(eventType)];
    // Returns before the copy below, so an event without handlers costs no allocation.
    if (entry.empty()) return;
    // A copy: handlers may subscribe or unsubscribe while we walk the list.
    const std::vector<CallBack::Bound> handlers = entry.handlers();
    for (const CallBack::Bound& h : handlers) h.member(h.target, pars);
}

bool EventManager::HasEvent(EventDefine eventType) const {
    return !table_->m_EventDic[static_cast<std::size_t>(eventType)].empty();
}

}  // namespace hi
