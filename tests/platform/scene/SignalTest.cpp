// A component's notifications: a listener lives as long as its connection, a connection that
// outlives its signal is harmless, and listeners may end connections (their own or others')
// in the middle of a raise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Signal.h"

namespace hi {
namespace {

TEST(Signal, ListenersRunInOrderWhileTheirConnectionsLive) {
    Signal<int> changed;
    std::vector<std::string> heard;
    Connection a = changed.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
    auto b =
        std::make_unique<Connection>(changed.Add([&](int v) { heard.push_back("b" + std::to_string(v)); }));
    Connection c = changed.Add([&](int v) { heard.push_back("c" + std::to_string(v)); });
    changed.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1"}));

    heard.clear();
    b.reset();  // the listener's owner goes, and the listener with it
    Connection moved = std::move(c);
    EXPECT_FALSE(c) << "a moved-from connection holds nothing";
    c.Reset();  // and resetting it leaves the moved listener alone
    changed.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "c2"}));

    heard.clear();
    a.Reset();
    a.Reset();  // a second reset changes nothing
    EXPECT_FALSE(a);
    // Assigning over a live connection ends the old listener.
    moved = changed.Add([&](int v) { heard.push_back("d" + std::to_string(v)); });
    changed.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"d3"}));
    moved.Reset();
    EXPECT_FALSE(changed.HasListeners());
}

TEST(Signal, AConnectionThatOutlivesItsSignalIsHarmless) {
    Connection kept, reset, assigned;
    {
        Signal<> pressed;
        kept = pressed.Add([] {});
        reset = pressed.Add([] {});
        assigned = pressed.Add([] {});
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(kept) << "the signal is gone, so the link is";
    reset.Reset();
    assigned = Connection();
    // `kept` ends with the test, after its signal.
}

TEST(Signal, ListenersMayEndConnectionsAndAddListenersDuringARaise) {
    Signal<> released;
    std::vector<std::string> heard;
    Connection first, second, third, fourth, added;
    first = released.Add([&] { heard.push_back("first"); });
    // The second listener ends itself (its own function is running), the first (already
    // called) and the third (not yet called), and adds a listener.
    second = released.Add([&] {
        heard.push_back("second");
        second.Reset();
        first.Reset();
        third.Reset();
        added = released.Add([&] { heard.push_back("added"); });
    });
    third = released.Add([&] { heard.push_back("third"); });
    fourth = released.Add([&] { heard.push_back("fourth"); });
    released.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "fourth"}))
        << "a listener removed during the raise is not called after its removal; one added waits";

    heard.clear();
    released.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"fourth", "added"}));
}

TEST(Signal, AListenerMayDestroyTheSignalItIsCalledFrom) {
    auto owner = std::make_unique<Signal<>>();
    std::vector<std::string> heard;
    Connection mine, later;
    mine = owner->Add([&] {
        heard.push_back("destroys");
        owner.reset();
        mine.Reset();  // its signal is gone: harmless
    });
    later = owner->Add([&] { heard.push_back("later"); });
    owner->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"destroys", "later"}))
        << "the raise under way finishes with the listeners it began with";
    EXPECT_FALSE(later);
}

}  // namespace
}  // namespace hi
