// The event bus: subscriptions own their handlers; subscription order, equality of handlers,
// and changes during a broadcast.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "events/EventManager.h"

namespace hi {
namespace {

// A target that records its own calls: each handler appends "name:Handler" to a log shared with
// the test, so a single vector comparison checks who ran, how often and in what order. The log is
// borrowed and must outlive the listener. Handlers are bound to the listener's address, so it must
// stay in place while anything is subscribed for it.
struct Listener {
    Listener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    Subscription self;  // what RemoveSelf resets
    Subscription later;
    // Null until a test sets it, which has to happen before DropOther can run.
    Subscription* other = nullptr;  // what DropOther resets
    void OnA(const EventArgs& ps) {
        // An argument shows up as a suffix: a broadcast with {5} logs "b:A5", an empty one logs
        // "b:A". The first argument, when present, has to be an int.
        log->push_back(name + ":A" + (ps.empty() ? "" : std::to_string(std::get<int>(ps[0]))));
    }
    void OnB(const EventArgs&) { log->push_back(name + ":B"); }
    void RemoveSelf(const EventArgs&) {
        log->push_back(name + ":RemoveSelf");
        // This ends the subscription through which the current call arrived, while its broadcast
        // is still running.
        self.Reset();
        // Subscribes to the same event that is being broadcast. The result is kept in a member
        // because a subscription dropped at the end of this function would take its handler with
        // it.
        later =
            EventManager::Instance().Subscribe(EventDefine::GameOver, CallBack::Bind<&Listener::OnB>(this));
    }
    void DropOther(const EventArgs&) {
        log->push_back(name + ":DropOther");
        other->Reset();
    }
};

// The bus lives for the whole run, so each case uses identifiers nothing else touches and
// its subscriptions end with the case.
TEST(EventBus, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    auto& bus = EventManager::Instance();
    // The order b, c, a matches neither the names nor the order of declaration, so the expected
    // log can only come from the order of subscribing. The second b at the end shows that
    // duplicates are kept and called twice.
    Subscription first = bus.Subscribe(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&b));
    Subscription second = bus.Subscribe(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&c));
    Subscription third = bus.Subscribe(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&a));
    Subscription again = bus.Subscribe(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&b));
    bus.Broadcast(EventDefine::GameStart, {5});
    EXPECT_EQ(log, (std::vector<std::string>{"b:A5", "c:A5", "a:A5", "b:A5"}));

    log.clear();
    // Equal handlers (same target and member) are interchangeable: ending either subscription
    // removes the last occurrence.
    first.Reset();
    bus.Broadcast(EventDefine::GameStart, EventArgs::Empty());
    // The list was b, c, a, b and lost its final b, although the subscription that ended was the
    // one made first. Removing the first occurrence instead would give c, a, b.
    EXPECT_EQ(log, (std::vector<std::string>{"b:A", "c:A", "a:A"}));

    log.clear();
    third.Reset();
    third.Reset();  // a second reset changes nothing
    bus.Broadcast(EventDefine::GameStart, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"b:A", "c:A"}));

    // One b and one c are left here. The remaining b entry stands at the front, yet it is ended
    // through the subscription made last, because equal handlers are interchangeable.
    second.Reset();
    again.Reset();
    EXPECT_FALSE(bus.HasEvent(EventDefine::GameStart)) << "the last removal deletes the identifier";
    log.clear();
    // Broadcasting an identifier that has no handlers is allowed and does nothing.
    bus.Broadcast(EventDefine::GameStart, EventArgs::Empty());
    EXPECT_TRUE(log.empty());
}

TEST(EventBus, ASubscriptionRemovesItsHandlerWhenDestroyedOrMoved) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    auto& bus = EventManager::Instance();
    {
        // Held by pointer so that the test can destroy this subscription halfway through the
        // scope, before the closing brace would.
        auto owned = std::make_unique<Subscription>(
            bus.Subscribe(EventDefine::StartKnock, CallBack::Bind<&Listener::OnA>(&a)));
        Subscription kept = bus.Subscribe(EventDefine::StartKnock, CallBack::Bind<&Listener::OnB>(&b));
        Subscription moved = std::move(kept);
        // Reading the moved-from object is intended. The single "b:B" in the next log shows that
        // the move handed the handler over without adding or ending one.
        EXPECT_FALSE(kept) << "a moved-from subscription holds nothing";
        bus.Broadcast(EventDefine::StartKnock, EventArgs::Empty());
        EXPECT_EQ(log, (std::vector<std::string>{"a:A", "b:B"}));
        owned.reset();  // the owner goes, and its handler with it
        log.clear();
        bus.Broadcast(EventDefine::StartKnock, EventArgs::Empty());
        EXPECT_EQ(log, (std::vector<std::string>{"b:B"}));
        // Assigning over a live subscription ends the old one.
        moved = bus.Subscribe(EventDefine::StartKnock, CallBack::Bind<&Listener::OnA>(&b));
        log.clear();
        bus.Broadcast(EventDefine::StartKnock, EventArgs::Empty());
        // The right-hand side subscribes OnA before the assignment ends OnB, so for a moment b has
        // both. They differ in their member function, so ending the old one leaves the new one in
        // place.
        EXPECT_EQ(log, (std::vector<std::string>{"b:A"}));
    }
    EXPECT_FALSE(bus.HasEvent(EventDefine::StartKnock)) << "leaving the scope removed every handler";
}

TEST(EventBus, ChangesDuringABroadcastApplyToLaterBroadcasts) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    auto& bus = EventManager::Instance();
    // Stored in the listener itself, since RemoveSelf has to reach its own subscription from
    // inside the call.
    a.self = bus.Subscribe(EventDefine::GameOver, CallBack::Bind<&Listener::RemoveSelf>(&a));
    Subscription bSub = bus.Subscribe(EventDefine::GameOver, CallBack::Bind<&Listener::OnA>(&b));
    bus.Broadcast(EventDefine::GameOver, EventArgs::Empty());
    // The removal does not make the broadcast skip b, the next in line, and the handler added
    // meanwhile is not called yet.
    EXPECT_EQ(log, (std::vector<std::string>{"a:RemoveSelf", "b:A"}));
    log.clear();
    bus.Broadcast(EventDefine::GameOver, EventArgs::Empty());
    // The handler added during the first broadcast now runs, after b, because a new subscription
    // goes to the end.
    EXPECT_EQ(log, (std::vector<std::string>{"b:A", "a:B"}));
    bSub.Reset();
    a.later.Reset();
    EXPECT_FALSE(bus.HasEvent(EventDefine::GameOver));
}

// Unlike the case above, the handler here ends another listener's subscription and not its own.
TEST(EventBus, ASubscriptionEndedInTheMiddleOfABroadcastIsGoneFromTheNextOne) {
    std::vector<std::string> log;
    Listener dropper{&log, "d"}, victim{&log, "v"};
    auto& bus = EventManager::Instance();
    auto victimSub = std::make_optional(
        bus.Subscribe(EventDefine::data_starChange, CallBack::Bind<&Listener::OnA>(&victim)));
    dropper.other = &*victimSub;
    Subscription dropperSub =
        bus.Subscribe(EventDefine::data_starChange, CallBack::Bind<&Listener::DropOther>(&dropper));
    // The victim comes first, so the broadcast under way has already called it.
    bus.Broadcast(EventDefine::data_starChange, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"v:A", "d:DropOther"}));
    victimSub.reset();  // destroying an already-ended subscription is harmless
    log.clear();
    bus.Broadcast(EventDefine::data_starChange, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"d:DropOther"}))
        << "the handler removed during the last broadcast must not run again";
    dropperSub.Reset();
    EXPECT_FALSE(bus.HasEvent(EventDefine::data_starChange));
}

// Pins a sample of the numbers across the enumeration, so that inserting or reordering entries is
// noticed when it shifts one of them, for example UI_ChangeLevel from 12 to 13.
TEST(EventBus, IdentifiersKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(EventDefine::GameStart), 0);
    EXPECT_EQ(static_cast<int>(EventDefine::UI_ChangeLevel), 12);
    EXPECT_EQ(static_cast<int>(EventDefine::data_goldUpdate), 15);
    EXPECT_EQ(static_cast<int>(EventDefine::boosterBtn_ShowEvent), 23);
}

}  // namespace
}  // namespace hi
