/*
 * Steps coroutine routines through a test app and checks when they resume, what stops them and how
 * their frames are recycled; a last test covers SharedCount and its refs. The fixture starts
 * lambda coroutines on one host component, and the bodies report through a log, flag or counter
 * while Frame and Frames move time on. The lambdas capture nothing and take their state as
 * parameters: a coroutine keeps its parameters in its own frame, while captures stay in the lambda
 * object, which may be gone when the body resumes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "engine/core/SharedCount.h"
#include "support/TestApp.h"

namespace blob {
namespace {

struct Host : Component {};

class Routines : public ::testing::Test {
protected:
    // Must stay above host, whose initialiser makes a node in this app's scene; members are
    // initialised in the order they are declared.
    test::TestApp t;
    Host* host = t.scene().CreateNode("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(Routines, RunsAtOnceUpToFirstWaitThenResumesOnLaterFrames) {
    host->StartRoutine([](std::vector<std::string>& log) -> Routine {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await WaitSeconds(0);  // still at least one frame
        log.push_back("c");
    }(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    t.Frame();
    EXPECT_EQ(log.back(), "c");
}

TEST_F(Routines, GameTimeWaitsStallWhileTimeScaleIsZeroButRealTimeWaitsGoOn) {
    bool game = false, real = false;
    host->StartRoutine([](bool& done) -> Routine { co_await WaitSeconds(0.5f); done = true; }(game));
    host->StartRoutine([](bool& done) -> Routine { co_await WaitRealtime(0.5f); done = true; }(real));
    Time::SetTimeScale(0);
    // A frame is 1/60 s, so 40 frames are about 0.67 s: past the 0.5 s real-time wait, while
    // scaled time gains nothing.
    t.Frames(40);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1);
    // 29 frames give about 0.483 s of game time, just short of 0.5; the two after them reach about
    // 0.517, which leaves room for rounding.
    t.Frames(29);
    EXPECT_FALSE(game);
    t.Frames(2);
    EXPECT_TRUE(game);
}

TEST_F(Routines, WaitUntilNestedRoutinesAndFixedSteps) {
    int counter = 0;
    auto inner = [](std::vector<std::string>& log) -> Routine {
        log.push_back("inner-start");
        co_await NextFixedStep();
        log.push_back("inner-end");
    };
    // inner is taken by value, so this coroutine's frame holds its own copy across the waits.
    host->StartRoutine([](std::vector<std::string>& log, int& counter, auto inner) -> Routine {
        co_await WaitUntil([&] { return counter >= 3; });
        log.push_back("until");
        co_await inner(log);
        log.push_back("after-inner");
    }(log, counter, inner));
    t.Frames(2);
    EXPECT_TRUE(log.empty());
    counter = 3;
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"until", "inner-start"}));
    // A 1/60 s frame is shorter than a 0.02 s fixed step, so a single frame may hold no step; two
    // frames, about 0.033 s, hold at least one.
    t.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"until", "inner-start", "inner-end", "after-inner"}));
}

TEST_F(Routines, StopByHandleAndOnDisableOrDestroy) {
    int ticks = 0;
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(ticker(ticks));
    EXPECT_TRUE(h.IsRunning());
    t.Frames(2);
    host->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    const int afterStop = ticks;
    t.Frames(2);
    EXPECT_EQ(ticks, afterStop);

    RoutineHandle h2 = host->StartRoutine(ticker(ticks));
    host->GetNode().SetActive(false);
    EXPECT_FALSE(h2.IsRunning());
    // Active again, so that the next check depends on the component's own enabled flag alone.
    host->GetNode().SetActive(true);
    // An inactive component cannot start routines at all.
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartRoutine(ticker(ticks)).IsRunning());
    host->SetEnabled(true);

    RoutineHandle h3 = host->StartRoutine(ticker(ticks));
    // Destruction waits for the end of the frame, so the handle is checked after one has run.
    t.scene().Destroy(host->NodePtr());
    t.Frame();
    EXPECT_FALSE(h3.IsRunning());
}

TEST_F(Routines, ARoutineMayStopItself) {
    // Passed by reference because the body runs up to its first wait before StartRoutine returns.
    // The handle is assigned only after that, so the body must wait a frame before it reads it.
    RoutineHandle self;
    int after = 0;
    self = host->StartRoutine([](Host* h, RoutineHandle& me, int& after) -> Routine {
        co_await NextFrame();
        h->StopRoutine(me);
        ++after;  // the rest of this step still runs; the routine ends at its next wait
        co_await NextFrame();
        ++after;
    }(host, self, after));
    t.Frames(3);
    EXPECT_EQ(after, 1);
}


// Calling this runs none of the body: runs goes up by one when the routine is started and by one
// more a frame later. Calls share one frame size, which the reuse test relies on.
Routine Counting(int& runs) {
    ++runs;
    co_await NextFrame();
    ++runs;
}

// An ended routine's frame is handed to the next routine of its size, in every build: the
// sanitizer build poisons it while it is kept, so a use after the end is still caught.
TEST_F(Routines, AnEndedRoutinesFrameIsReusedByTheNextOneOfItsSize) {
    int runs = 0;
    Routine::Handle h = Counting(runs).Release();
    void* first = h.address();
    // Release gave up ownership, so the temporary Routine takes it back and destroys the frame.
    // The call to Valid keeps this an expression; Routine(h); alone would declare a variable named
    // h.
    Routine(h).Valid();  // destroyed unstarted: the frame goes back
    // Later counts are compared with this one, not with zero, since the pool is static and may
    // hold frames from earlier tests.
    const std::size_t kept = RoutineFramePool::KeptCount();
    ASSERT_GE(kept, 1u);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(first));
#endif

    Routine again = Counting(runs);
    Routine::Handle h2 = again.Release();
    EXPECT_EQ(h2.address(), first);
    EXPECT_EQ(RoutineFramePool::KeptCount(), kept - 1);

    // Started and run to its end by the scheduler, it goes back again.
    host->StartRoutine(Routine(h2));
    EXPECT_EQ(runs, 1);
    t.Frame();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(RoutineFramePool::KeptCount(), kept);

    // Many at once, twice: the second round makes no frame.
    std::vector<void*> round;
    // All eight are alive together, so they need eight different frames.
    for (int i = 0; i < 8; ++i) {
        Routine r = Counting(runs);
        Routine::Handle rh = r.Release();
        round.push_back(rh.address());
        host->StartRoutine(Routine(rh));
    }
    t.Frame();
    const std::size_t afterFirst = RoutineFramePool::KeptCount();
    for (int i = 0; i < 8; ++i) {
        Routine r = Counting(runs);
        Routine::Handle rh = r.Release();
        EXPECT_NE(std::find(round.begin(), round.end(), rh.address()), round.end());
        host->StartRoutine(Routine(rh));
    }
    t.Frame();
    EXPECT_EQ(RoutineFramePool::KeptCount(), afterFirst);
    // 2 from the single routine above, then 2 rounds of 8 routines adding 2 each, which is 32.
    EXPECT_EQ(runs, 2 + 32);
}

TEST(SharedCountTest, ARefCountsWhileItsOwnerLivesAndNeverAfter) {
    // Declared outside the block so that it outlives the count it refers to.
    SharedCount::Ref stale;
    {
        SharedCount count;
        stale = count.Share();
        stale.Add();
        count.Share().Add(2);
        EXPECT_EQ(count.Value(), 3u);
    }
    SharedCount next;  // takes the freed slot under a new generation
    stale.Add();
    EXPECT_EQ(next.Value(), 0u);
    next.Share().Add();
    EXPECT_EQ(next.Value(), 1u);
    SharedCount::Ref{}.Add();  // a default ref counts nothing
    EXPECT_EQ(next.Value(), 1u);
}

}  // namespace
}  // namespace blob
