#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace blob {
namespace {

TEST(Event, HandlersRunInAttachOrderAndRaiseWithoutHandlersIsFine) {
    Event<int> e;
    e.Raise(1);
    std::vector<int> seen;
    e.Add([&](int v) { seen.push_back(v * 10 + 1); });
    e.Add([&](int v) { seen.push_back(v * 10 + 2); });
    e.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{41, 42}));
}

TEST(Event, ARaiseWorksOnTheListAsItStoodWhenItBegan) {
    Event<> e;
    std::vector<char> seen;
    EventToken second = 0;
    e.Add([&] {
        seen.push_back('a');
        e.Remove(second);              // removed during the raise: still runs this time
        e.Add([&] { seen.push_back('c'); });  // added during the raise: runs next time
    });
    second = e.Add([&] { seen.push_back('b'); });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}));
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'c'}));  // the 'c' added by this raise waits for the next
}

TEST(Event, RemovalByTokenAndSubscriptionScope) {
    Event<> e;
    int n = 0;
    EventToken t = e.Add([&] { ++n; });
    EXPECT_TRUE(e.Remove(t));
    EXPECT_FALSE(e.Remove(t));
    {
        EventSubscription<> sub(e, [&] { ++n; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(n, 1);
}

// Either side may go first: a listener of a blob that merged away lets go of nothing.
TEST(Event, SubscriptionOutlivingItsEventLetsGoQuietly) {
    int n = 0;
    auto source = std::make_unique<Event<int>>();
    EventSubscription<int> outlives(*source, [&](int v) { n += v; });
    EventSubscription<int> resets(*source, [&](int v) { n += v; });
    source->Raise(1);
    source.reset();
    resets.Reset();
    EXPECT_EQ(n, 2);
}

TEST(Event, SubscriptionsFollowAMovedEventAndLetGoOfAReplacedOne) {
    int moved = 0, kept = 0;
    Event<> a;
    EventSubscription<> sub(a, [&] { ++moved; });
    Event<> b = std::move(a);
    b.Raise();
    sub.Reset();
    b.Raise();
    EXPECT_EQ(moved, 1);

    Event<> c, d;
    EventSubscription<> old(c, [] {});
    d.Add([&] { ++kept; });  // the same token number as old's handler
    c = d;
    old.Reset();             // must not take d's handler out of c
    c.Raise();
    EXPECT_EQ(kept, 1);
}

// Class-wide events are plain static members.
struct Door {
    static inline Event<int> OnDoorOpen;
};

TEST(Event, StaticEventsConnectObjectsThatDoNotHoldEachOther) {
    int opened = -1;
    EventToken t = Door::OnDoorOpen.Add([&](int id) { opened = id; });
    Door::OnDoorOpen.Raise(7);
    Door::OnDoorOpen.Remove(t);
    EXPECT_EQ(opened, 7);
    EXPECT_EQ(Door::OnDoorOpen.Count(), 0u);
}

}  // namespace
}  // namespace blob
