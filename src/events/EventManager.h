#pragma once
// The game's synchronous publish-subscribe bus. A broadcast calls every handler of one
// identifier at once, in subscription order, with an object-array payload.
//
// A subscription is an object its owner keeps as a member; the handler stays on the bus until
// the subscription is reset or destroyed, so a destroyed component is never called:
//
//   goldSub = EventManager::Instance().Subscribe(EventDefine::data_goldUpdate,
//                                                CallBack::Bind<&MainWindow::ShowGoldEvent>(this));
//   EventManager::Instance().Broadcast(EventDefine::data_goldUpdate, EventArgs::Empty());
//   goldSub.Reset();  // or let the owner's destruction do it

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "events/BoosterType.h"
#include "events/EventDefine.h"
#include "events/Singleton.h"
#include "platform/scene/Signal.h"

namespace hi {

// One payload element: a 32-bit integer, a boolean or a booster kind.
using EventArg = std::variant<int, bool, BoosterType>;

// The payload of one broadcast. Every handler of a broadcast sees the same array.
struct EventArgs {
    std::vector<EventArg> items;
    EventArgs() = default;
    EventArgs(std::initializer_list<EventArg> l) : items(l) {}
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const EventArg& operator[](std::size_t i) const { return items[i]; }
    // The shared empty payload of senders with nothing to pass.
    static const EventArgs& Empty();
};

// A handler list: each entry a target object with one of its member functions. Two entries
// are equal when target and member are the same, so a freshly built CallBack removes the
// subscription made with an earlier one.
class CallBack {
public:
    using Thunk = void (*)(void* target, const EventArgs& ps);
    struct Bound {
        void* target;
        Thunk member;  // one thunk per member function, so equal members give equal thunks
        bool operator==(const Bound&) const = default;
    };

    CallBack() = default;
    template <auto Member, class T>
    static CallBack Bind(T* target) {
        CallBack c;
        c.list_.push_back({target, &Invoke<Member, T>});
        return c;
    }

    bool empty() const { return list_.empty(); }
    const std::vector<Bound>& handlers() const { return list_; }
    // Appends `other`'s handlers.
    void Combine(const CallBack& other);
    // Deletes the last occurrence of `other`'s list; nothing if it does not occur.
    void Remove(const CallBack& other);
    bool operator==(const CallBack&) const = default;

private:
    template <auto Member, class T>
    static void Invoke(void* target, const EventArgs& ps) {
        (static_cast<T*>(target)->*Member)(ps);
    }
    std::vector<Bound> list_;
};

// One handler's place on the bus, owned by whoever subscribed: the same owned connection a
// signal's listener keeps. Resetting or destroying it removes the handler (the last equal entry,
// as an unsubscription by hand would); safe to reset again, after the bus is gone, and from
// inside a broadcast (the broadcast under way still calls it, later ones do not).
using Subscription = Connection;

class EventManager final : public SingletonBase<EventManager> {
public:
    // Appends `callBack` to the handlers of `eventType`; it stays there while the returned
    // subscription lives.
    Subscription Subscribe(EventDefine eventType, const CallBack& callBack);
    // The handler list is taken when the broadcast starts: subscriptions made or removed by a
    // handler apply to later broadcasts only.
    void Broadcast(EventDefine eventType, const EventArgs& pars);
    // True while `eventType` has at least one handler.
    bool HasEvent(EventDefine eventType) const;

private:
    friend class SingletonBase<EventManager>;
    EventManager() = default;

    // The handlers and the live subscriptions; subscriptions hold it weakly, so one that
    // outlives the bus is harmless.
    struct Table final : ConnectionOwner {
        // Indexed by identifier; an empty list means the identifier is absent from the table.
        std::array<CallBack, kEventDefineCount> m_EventDic;
        // What each live subscription removes when it ends.
        std::unordered_map<std::uint64_t, std::pair<EventDefine, CallBack>> live;
        std::uint64_t nextId = 1;
        void Disconnect(std::uint64_t id) override;
    };
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace hi
