// The event bus: subscription order, equality of handlers, and changes during a broadcast.

#include <gtest/gtest.h>

#include "core/EventManager.h"

namespace hi {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    CallBack extra;
    void OnA(const EventArgs& ps) {
        log->push_back(name + ":A" + (ps.empty() ? "" : std::to_string(std::get<int>(ps[0]))));
    }
    void OnB(const EventArgs&) { log->push_back(name + ":B"); }
    void RemoveSelf(const EventArgs&) {
        log->push_back(name + ":RemoveSelf");
        EventManager::Instance().RemoveEvent(EventDefine::GameOver,
                                             CallBack::Bind<&Listener::RemoveSelf>(this));
        EventManager::Instance().RegisterEvent(EventDefine::GameOver, CallBack::Bind<&Listener::OnB>(this));
    }
};

// The bus lives for the whole run, so each case uses identifiers nothing else touches and
// cleans up after itself.
TEST(EventBus, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a", {}}, b{&log, "b", {}}, c{&log, "c", {}};
    auto& bus = EventManager::Instance();
    // Not a palindrome: run in reverse, the order would read c, a, b, a.
    bus.RegisterEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&a));
    bus.RegisterEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&b));
    bus.RegisterEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&a));
    bus.RegisterEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&c));
    bus.Broadcast(EventDefine::GameStart, {5});
    EXPECT_EQ(log, (std::vector<std::string>{"a:A5", "b:A5", "a:A5", "c:A5"}));

    log.clear();
    // A freshly built handler for the same target and member removes the last occurrence.
    bus.RemoveEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&a));
    bus.Broadcast(EventDefine::GameStart, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a:A", "b:A", "c:A"}));
    bus.RemoveEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&c));

    // Another member of the same target is another handler.
    bus.RemoveEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnB>(&a));
    bus.RemoveEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&a));
    bus.RemoveEvent(EventDefine::GameStart, CallBack::Bind<&Listener::OnA>(&b));
    EXPECT_FALSE(bus.HasEvent(EventDefine::GameStart)) << "the last removal deletes the identifier";
    log.clear();
    bus.Broadcast(EventDefine::GameStart, EventArgs::Empty());
    EXPECT_TRUE(log.empty());
}

TEST(EventBus, ChangesDuringABroadcastApplyToLaterBroadcasts) {
    std::vector<std::string> log;
    Listener a{&log, "a", {}}, b{&log, "b", {}};
    auto& bus = EventManager::Instance();
    bus.RegisterEvent(EventDefine::GameOver, CallBack::Bind<&Listener::RemoveSelf>(&a));
    bus.RegisterEvent(EventDefine::GameOver, CallBack::Bind<&Listener::OnA>(&b));
    bus.Broadcast(EventDefine::GameOver, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a:RemoveSelf", "b:A"}));
    log.clear();
    bus.Broadcast(EventDefine::GameOver, EventArgs::Empty());
    EXPECT_EQ(log, (std::vector<std::string>{"b:A", "a:B"}));
    bus.RemoveEvent(EventDefine::GameOver, CallBack::Bind<&Listener::OnA>(&b));
    bus.RemoveEvent(EventDefine::GameOver, CallBack::Bind<&Listener::OnB>(&a));
    EXPECT_FALSE(bus.HasEvent(EventDefine::GameOver));
}

TEST(EventBus, IdentifiersKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(EventDefine::GameStart), 0);
    EXPECT_EQ(static_cast<int>(EventDefine::UI_ChangeLevel), 12);
    EXPECT_EQ(static_cast<int>(EventDefine::data_goldUpdate), 15);
    EXPECT_EQ(static_cast<int>(EventDefine::boosterBtn_ShowEvent), 23);
}

}  // namespace
}  // namespace hi
