// Cooldown, TimeScaleManager, TimeController and RoutineProcessorsCollection.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/Cooldown.h"
#include "framework/RoutineProcessorsCollection.h"
#include "framework/TimeController.h"
#include "framework/TimeScaleManager.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using namespace Hypercasual::Core;

// Moves game time by exact binary fractions, so comparisons at the boundary are exact.
void Advance(float seconds) {
    // The limit on a single step is raised first, or a jump such as 10 s would be cut short.
    Time::SetMaximumDeltaTime(1000);
    Time::BeginFrame(seconds);
}

TEST(CooldownTest, FinishesAfterItsLengthFromTheLastReset) {
    Time::Reset();
    Cooldown c(2);
    EXPECT_FALSE(c.Finished()) << "reset time starts at 0";
    Advance(10);
    EXPECT_TRUE(c.Finished());
    // Reset at 10 with length 2 puts the end at 12: one second is left at 11, 11.875 is still too
    // early, and 12 itself already counts as finished. Past the end the time left goes negative,
    // to -0.5 at 12.5.
    c.Reset();
    Advance(1);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 1);
    Advance(0.875f);  // 11.875
    EXPECT_FALSE(c.Finished());
    Advance(0.125f);  // 12
    EXPECT_TRUE(c.Finished());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), -0.5f);

    // Reset with an argument replaces the length as well as the start. Finish then reports the
    // whole new length of 4 as elapsed.
    c.Reset(4);
    EXPECT_FALSE(c.Finished());
    c.Finish();
    EXPECT_TRUE(c.Finished());
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 0);
    EXPECT_FLOAT_EQ(c.GetElapsedTime(), 4);
    Time::Reset();
}

// Game times and lengths that are not binary fractions: `now - (now - length)` rounds
// away from `length` for most of them, and Finish must not depend on that.
struct FinishCase {
    float gameTime, length;
};
// GoogleTest finds this by argument type and prints the case in failure messages instead of its
// raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << "at " << c.gameTime << " s, length " << c.length; }
class CooldownFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(CooldownFinishTest, FinishIsFinishedAtOnceWithNoTimeLeftUntilTheNextReset) {
    const FinishCase c = GetParam();
    Time::Reset();
    Advance(c.gameTime);
    Cooldown cooldown(c.length);
    cooldown.Reset();
    cooldown.Finish();
    EXPECT_TRUE(cooldown.Finished());
    // Compared exactly, not with EXPECT_FLOAT_EQ, because a rounding remainder of the smallest
    // size is what this case is meant to catch.
    EXPECT_EQ(cooldown.GetTimeLeft(), 0.0f);
    Advance(0.25f);
    EXPECT_TRUE(cooldown.Finished());
    EXPECT_LT(cooldown.GetTimeLeft(), 0.0f) << "time keeps running after Finish";
    cooldown.Reset();
    EXPECT_FALSE(cooldown.Finished()) << "a reset starts the cooldown over";
    EXPECT_FLOAT_EQ(cooldown.GetTimeLeft(), c.length);
    Time::Reset();
}

INSTANTIATE_TEST_SUITE_P(OrdinaryTimes, CooldownFinishTest,
                         ::testing::Values(FinishCase{10.3f, 0.7f}, FinishCase{7.7f, 0.3f}, FinishCase{123.4f, 1.1f},
                                           FinishCase{1000.1f, 0.1f}, FinishCase{3.3f, 2.2f},
                                           FinishCase{10.3f, 1.1f}, FinishCase{7.7f, 0.1f}));

class FrameTimingTest : public ::testing::Test {
protected:
    // A bare component is enough, since it is there just to run routines.
    Component* Host() { return t.scene().CreateNode("host")->AddComponent<Component>(); }
    test::TestApp t;
};

TEST_F(FrameTimingTest, TimeScaleManagerClosesAFixedFractionPerFrameAndScalesThePhysicsStep) {
    Time::SetFixedDeltaTime(1.0f / 120);
    auto* m = t.scene().CreateNode("time")->AddComponent<TimeScaleManager>();
    // A tenth of the remaining distance to 0.5 goes each frame: 1 - 0.05 = 0.95, then 0.95 - 0.045
    // = 0.905. The physics step is the original 1/120 times the current scale, so the scales do
    // not multiply up from frame to frame.
    m->Set(0.5f, 0.1f);
    t.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.95f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.95f / 120);
    t.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.905f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.905f / 120);
}

TEST_F(FrameTimingTest, InvokeAfterZeroRunsOnTheNextFrameNotAtOnce) {
    int calls = 0;
    Component* host = Host();
    host->StartRoutine(RoutineProcessorsCollection::InvokeAfter(0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    t.Frame();
    EXPECT_EQ(calls, 1);
    t.Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(FrameTimingTest, DelayedCallsWaitGameTimeRealTimeOrAWaitObject) {
    Time::SetTimeScale(0.5f);
    int game = 0, real = 0, until = 0;
    bool open = false;
    Component* host = Host();
    // At half speed the game-time wait of 0.5 s needs a full second of frames. The real-time wait
    // ends within the first 31 frames, the game-time one within 61, and the third depends on
    // `open` alone.
    host->StartRoutine(RoutineProcessorsCollection::InvokeAfter(0.5f, [&] { ++game; }));
    host->StartRoutine(RoutineProcessorsCollection::InvokeAfterRealtime(0.5f, [&] { ++real; }));
    host->StartRoutine(RoutineProcessorsCollection::InvokeAfter(WaitUntil([&] { return open; }), [&] { ++until; }));
    t.Frames(31);  // just over 0.5 s of real time, 0.25 s of game time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    t.Frames(30);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(until, 0);
    open = true;
    t.Frame();
    EXPECT_EQ(until, 1);
    Time::SetTimeScale(1);
}

TEST_F(FrameTimingTest, FreezesAlwaysEndAtScaleOne) {
    Component* host = Host();
    // Begins at 0.7 to show that a freeze does not return to the scale it found but sets 1.
    Time::SetTimeScale(0.7f);
    host->StartRoutine(TimeController::TimeFreezeProcess(0.1f, 0));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "no frames: restored at once";

    // The second argument's type decides its meaning: an integer counts frames, a fractional
    // number is seconds of real time. The routine runs up to its first wait inside StartRoutine,
    // so the scale has dropped before a frame passes.
    host->StartRoutine(TimeController::TimeFreezeProcess(0.1f, 2));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    t.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f);
    t.Frame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);

    host->StartRoutine(TimeController::TimeFreezeProcess(0.0f, 0.5));
    // 29 frames are about 0.48 s and 31 about 0.52 s, so the two checks stand on either side of
    // the half second.
    t.Frames(29);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0) << "real time passes while the game is frozen";
    t.Frames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

}  // namespace
