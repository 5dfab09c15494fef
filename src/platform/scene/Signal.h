#pragma once
// A component's own notification (the joystick's press, an ad unit's close, a button's click)
// and the owned link a listener keeps to it.
//
//   Connection pressed = joystick.OnJoystickPress.Add([this] { OnPressed(); });
//   OnJoystickPress.Raise();  // calls every listener, in the order they were added
//   pressed.Reset();          // or let the owner's destruction do it
//   button->onClick().AddListener([this] { OnRVBtnClick(); }, this);  // ends with `this`
//
// A listener stays while its connection lives, whichever of the two goes first: a connection
// that outlives its signal is harmless. A listener removed during a raise (by itself or by
// another) is not called after its removal; one added during a raise waits for the next.
// A listener added with an owner object in place of a connection stays until that object is
// destroyed (without one, as long as the signal): a component may listen to a widget that
// outlives it without keeping anything.
//
// `Connection` is also what the event bus hands out for a subscription and what a `Service`
// hands out for a registration: one owned handle that ends a link when it goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"

namespace hi {

// What a connection ends: a signal's listener, a handler on the bus, a registered service.
class ConnectionOwner {
public:
    // Ends link `id`; an id that was ended already changes nothing.
    virtual void Disconnect(std::uint64_t id) = 0;

protected:
    ~ConnectionOwner() = default;
};

// One link, owned by whoever made it. Move-only; resetting or destroying it ends the link.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionOwner> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
    Connection(Connection&& other) noexcept
        : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {
        other.owner_.reset();
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            owner_ = std::move(other.owner_);
            other.owner_.reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    // Ends the link; safe to call again, after the owner is gone, and from inside a raise.
    void Reset() {
        const std::weak_ptr<ConnectionOwner> owner = std::exchange(owner_, {});
        const std::uint64_t id = std::exchange(id_, 0);
        if (auto live = owner.lock()) live->Disconnect(id);
    }
    // True while the link holds: not reset, not moved from, and its owner alive.
    explicit operator bool() const { return id_ != 0 && !owner_.expired(); }

private:
    std::weak_ptr<ConnectionOwner> owner_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to one owner: copies would share its listeners.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds `fn` after the listeners there are; it stays while the returned connection lives.
    Connection Add(Listener fn) {
        const std::uint64_t id = list_->nextId++;
        list_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(fn), true, {}, false}));
        return Connection(list_, id);
    }
    // Adds `fn` for as long as `owner` lives, or without an owner for as long as the signal.
    void AddListener(Listener fn, const Object* owner = nullptr) {
        const std::uint64_t id = list_->nextId++;
        list_->slots.push_back(std::make_shared<Slot>(
            Slot{id, std::move(fn), true, Ref<const Object>(owner), owner != nullptr}));
    }
    // Calls the listeners there were when the raise began and still are when their turn comes.
    // A listener may reset any connection, add listeners or destroy the signal's owner.
    void Raise(Args... args) const {
        if (list_->slots.empty()) return;
        const std::shared_ptr<List> keep = list_;
        std::erase_if(keep->slots, [](const std::shared_ptr<Slot>& s) { return !s->Holds(); });
        const std::vector<std::shared_ptr<Slot>> now = keep->slots;
        for (const std::shared_ptr<Slot>& s : now)
            if (s->live && s->Holds()) s->fn(args...);
    }
    bool HasListeners() const { return !list_->slots.empty(); }

private:
    struct Slot {
        std::uint64_t id;
        Listener fn;
        bool live;
        Ref<const Object> owner;
        bool owned;
        // An owned listener goes with its owner.
        bool Holds() const { return !owned || owner; }
    };
    struct List final : ConnectionOwner {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        void Disconnect(std::uint64_t id) override {
            std::erase_if(slots, [id](const std::shared_ptr<Slot>& s) {
                if (s->id != id) return false;
                s->live = false;
                return true;
            });
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace hi
