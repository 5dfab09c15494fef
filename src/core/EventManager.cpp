/*
 * Keeps one handler list per event identifier and calls its entries in order on a broadcast.
 * Subscribe appends a handler and returns a Subscription that remembers the bus, the identifier
 * and the handler. Resetting or destroying that object removes the handler again through the same
 * list.
 */
#include "core/EventManager.h"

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
    // Searching from the end keeps earlier equal entries in place: removing A from A, B, A leaves
    // A, B.
    auto it = std::find_end(list_.begin(), list_.end(), other.list_.begin(), other.list_.end());
    if (it != list_.end()) list_.erase(it, it + static_cast<std::ptrdiff_t>(other.list_.size()));
}

// Clearing the source's bus makes its destructor do nothing, so the handler is removed once, by
// the new owner.
Subscription::Subscription(Subscription&& other) noexcept
    : bus_(std::exchange(other.bus_, nullptr)), id_(other.id_), handler_(std::move(other.handler_)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The old handler must go before its bus and identifier are overwritten. When the same
        // handler is subscribed again, the list briefly holds it twice and one entry stays.
        Reset();
        bus_ = std::exchange(other.bus_, nullptr);
        id_ = other.id_;
        handler_ = std::move(other.handler_);
    }
    return *this;
}

void Subscription::Reset() {
    if (!bus_) return;
    bus_->RemoveEvent(id_, handler_);
    bus_ = nullptr;
}

Subscription EventManager::Subscribe(EventDefine eventType, const CallBack& callBack) {
    RegisterEvent(eventType, callBack);
    return Subscription(this, eventType, callBack);
}

void EventManager::RegisterEvent(EventDefine eventType, const CallBack& callBack) {
    m_EventDic[static_cast<std::size_t>(eventType)].Combine(callBack);
}

void EventManager::RemoveEvent(EventDefine eventType, const CallBack& callBack) {
    m_EventDic[static_cast<std::size_t>(eventType)].Remove(callBack);
}

void EventManager::Broadcast(EventDefine eventType, const EventArgs& pars) {
    const CallBack& entry = m_EventDic[static_cast<std::size_t>(eventType)];
    if (entry.empty()) return;
    // A copy: handlers may subscribe or unsubscribe while we walk the list.
    const std::vector<CallBack::Bound> handlers = entry.handlers();
    for (const CallBack::Bound& h : handlers) h.member(h.target, pars);
}

bool EventManager::HasEvent(EventDefine eventType) const {
    return !m_EventDic[static_cast<std::size_t>(eventType)].empty();
}

}  // namespace hi
