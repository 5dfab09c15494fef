#pragma once
// A list of listeners, as a button's click or a slider's value change.
//
//   button->onClick().AddListener([this] { OnRVBtnClick(); }, this);
//
// A listener added with an owner is dropped once that owner is destroyed, so a component
// may add `this`-capturing listeners to widgets that outlive it.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"

namespace hi {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn, const Object* owner = nullptr) {
        entries_.push_back({nextId_, std::move(fn), Ref<const Object>(owner), owner != nullptr});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    // Calls every listener in the order added. Listeners added or removed meanwhile take
    // effect from the next call.
    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
        std::vector<Entry> now = entries_;
        for (auto& e : now)
            if (!e.owned || e.owner) e.fn(args...);
    }
    std::size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
        Ref<const Object> owner;
        bool owned;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace hi
