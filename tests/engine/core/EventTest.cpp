#include <gtest/gtest.h>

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
