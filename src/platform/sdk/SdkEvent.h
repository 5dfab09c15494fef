#pragma once
// Notifications of the SDK stand-ins: a list of listeners raised on the main thread.
//
//   SdkConnection c = sdk.interstitialEvents.onReady.Add([this] { isVideoReady = true; });
//
// A listener stays subscribed while its connection lives; dropping the connection removes it,
// whichever of the two (event or connection) goes first.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace hi {

// Keeps one listener subscribed; move-only, removes the listener when destroyed.
class SdkConnection {
public:
    SdkConnection() = default;
    explicit SdkConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    SdkConnection(SdkConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    SdkConnection& operator=(SdkConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, {});
        }
        return *this;
    }
    SdkConnection(const SdkConnection&) = delete;
    SdkConnection& operator=(const SdkConnection&) = delete;
    ~SdkConnection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class SdkEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Subscribes `fn`; listeners are called in subscription order.
    [[nodiscard]] SdkConnection Add(Listener fn) {
        std::uint64_t id = list_->nextId++;
        list_->slots.push_back({id, std::move(fn)});
        std::weak_ptr<List> weak = list_;
        return SdkConnection([weak, id] {
            if (auto list = weak.lock())
                std::erase_if(list->slots, [id](const Slot& s) { return s.id == id; });
        });
    }

    // Calls every listener subscribed when the raise begins and still subscribed when its
    // turn comes; listeners may subscribe or unsubscribe from inside.
    void Raise(Args... args) const {
        std::vector<std::uint64_t> ids;
        ids.reserve(list_->slots.size());
        for (const Slot& s : list_->slots) ids.push_back(s.id);
        for (std::uint64_t id : ids) {
            Listener fn;
            for (const Slot& s : list_->slots)
                if (s.id == id) fn = s.fn;
            if (fn) fn(args...);
        }
    }

    std::size_t ListenerCount() const { return list_->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        Listener fn;
    };
    struct List {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace hi
