// Single tweens through their handles: values over time, callbacks, From and relative,
// loops, controls, kill with and without completing, reuse.
#include "engine/tween/Tween.h"

#include "TweenFixture.h"

namespace blob {
namespace {

class TweenTest : public test::TweenFixture {};

TEST_F(TweenTest, ValueFollowsEaseOverTimeAndTweenGoesAtTheEnd) {
    Tween linear = Value(10, 1);
    float eased = 0;
    // Out-quad is 1 - (1 - t)^2, so a quarter of the way gives 10 * (1 - 0.5625) = 4.375 and half
    // way gives 7.5, already well ahead of the linear tween's 2.5 and 5.
    Tween quad = Tweens::ToFloat([&] { return eased; }, [&](float v) { eased = v; }, 10, 1);  // default out-quad
    Seconds(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_NEAR(eased, 10 * EaseValue(Ease::OutQuad, 0.25f), 1e-4f);
    Seconds(0.25f);
    EXPECT_NEAR(eased, 7.5f, 1e-4f);
    EXPECT_TRUE(linear.IsPlaying());
    Seconds(0.5f);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(eased, 10);
    EXPECT_FALSE(linear.IsActive());
    EXPECT_FALSE(quad.IsActive());
}

TEST_F(TweenTest, AuthoredCurveEasesOverItsKeyRange) {
    // The keys lie at times 0 and 2 while the tween lasts 1 s. The tween's progress is stretched
    // over the key range, so 0.5 s reads the curve at 1.0, and the last key's value of 1 lands on
    // the full 100.
    AnimationCurve overshoot{{0, 0, 0, 3}, {2, 1, 0, 0}};
    Value(100, 1).SetEase(overshoot);
    Seconds(0.5f);
    EXPECT_NEAR(value, 100 * overshoot.Evaluate(1.0f), 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(value, 100, 1e-4f);
}

TEST_F(TweenTest, CallbacksInOrderAfterTheDelay) {
    int updates = 0;
    Value(1, 0.5f)
        .SetDelay(0.5f)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Stops one frame of 1/60 s short of the delay, so the next single frame is the one that
    // crosses it. Until then neither OnStart nor OnUpdate may run.
    Seconds(0.5f - 1.0f / 60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(updates, 0);
    t.Frame();  // the delay is over: it starts, at its start value
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(value, 0, 1e-5f);
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    // The frame that ends the delay already counts as an update, at the start value. The half
    // second after it adds 30 more frames, which makes 31.
    EXPECT_EQ(updates, 31);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, FromShowsTheStartAtOnceAndRelativeAddsToTheStart) {
    value = 3;
    // From swaps the ends: the tween runs from the given 10 to the 3 that was there, so half way
    // is 6.5.
    Value(10, 1).From();
    EXPECT_EQ(value, 10);  // before any frame
    Seconds(0.5f);
    EXPECT_NEAR(value, 6.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_EQ(value, 3);

    value = 3;
    // Relative makes the 2 an offset. With the start read as 4 on the first playing frame the end
    // is 6; had it been read on creation, the end would be 5.
    Value(2, 1).SetRelative();
    value = 4;  // the start is read when it starts playing, not when it is made
    Seconds(1);
    EXPECT_EQ(value, 6);

    value = 3;
    Value(2, 1).From(true);  // from 3 + 2 back to 3
    EXPECT_EQ(value, 5);
    Seconds(1);
    EXPECT_EQ(value, 3);

    value = 1;
    Value(0, 1).From(4.0f);  // explicit start: 4 to the current 1
    EXPECT_EQ(value, 4);
    Seconds(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at;        // seconds after the start of a 1 s tween from 0 to 10
    float expected;
    // Whether the tween is still alive at that time. It also decides how many finished loops the
    // test expects.
    bool active;
};

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    // At 1.25 s one pass is done and the second is a quarter through: Restart gives 2.5, Yoyo runs
    // back from 10 to 7.5. Incremental stacks passes, so 1.5 s gives 10 + 5 and three whole passes
    // end at 30. A count of -1 never finishes; at 11.25 s eleven yoyo passes are done, so the
    // twelfth runs backwards.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 1.25f, 2.5f, true},    {LoopType::Restart, 3, 3.5f, 10, false},
        {LoopType::Yoyo, 3, 1.25f, 7.5f, true},       {LoopType::Yoyo, 2, 2.5f, 0, false},
        {LoopType::Incremental, 3, 1.5f, 15, true},   {LoopType::Incremental, 3, 3.5f, 30, false},
        {LoopType::Restart, -1, 10.25f, 2.5f, true},  {LoopType::Yoyo, -1, 11.25f, 7.5f, true},
    };
    for (const LoopCase& c : cases) {
        value = 0;
        int steps = 0;
        Tween tw = Value(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Seconds(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops << " at " << c.at;
        EXPECT_EQ(tw.IsActive(), c.active) << static_cast<int>(c.type) << " x" << c.loops;
        // A live tween has reported one step for each whole second, so truncating the time gives
        // the count (10.25 s is 10 steps). A finished one has reported all its loops, the last
        // included.
        EXPECT_EQ(steps, c.active ? static_cast<int>(c.at) : c.loops);
        // The endless cases would otherwise go on writing to value during the next case, and their
        // callback refers to this pass's steps.
        tw.Kill();
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    bool completedA = false, completedB = false, killedA = false;
    Tween a = Value(10, 1).OnComplete([&] { completedA = true; }).OnKill([&] { killedA = true; });
    float other = 0;
    Tween b = Tweens::ToFloat([&] { return other; }, [&](float v) { other = v; }, 10, 1).OnComplete([&] { completedB = true; });
    Seconds(0.5f);
    // A plain kill leaves the value where it was and skips OnComplete, but still runs OnKill.
    // Kill(true) first jumps to the end value and reports completion.
    a.Kill();
    b.Kill(true);
    EXPECT_NEAR(value, 5, 1e-4f);
    EXPECT_FALSE(completedA);
    EXPECT_TRUE(killedA);
    EXPECT_EQ(other, 10);
    EXPECT_TRUE(completedB);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    Seconds(1);
    EXPECT_NEAR(value, 5, 1e-4f);
    // Calls on dead handles are harmless.
    a.Play();
    a.Kill(true);
    // Setters on a dead handle still return something to chain on, and the failing callback shows
    // that completion is never reported through it.
    a.SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_FALSE(a.ChangeValues(0.0f, 1.0f));
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfAllLoops) {
    int completes = 0;
    Tween tw = Value(10, 1).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Seconds(0.5f);
    tw.Complete();
    EXPECT_EQ(value, 0);  // an even number of yoyo passes ends at the start
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
    value = 0;
    Tween endless = Value(10, 1).SetLoops(-1);
    Seconds(0.5f);
    // An endless tween has no last loop to jump to, so completing it stops at the end value of a
    // pass.
    endless.Complete();
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, PausePlayRewindRestart) {
    Tween tw = Value(10, 1).SetDelay(0.25f);
    Seconds(0.5f);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Seconds(1);
    // Half a second minus the 0.25 s delay leaves a quarter of the tween played, and the paused
    // second adds nothing.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    tw.Play();
    Seconds(0.25f);
    EXPECT_NEAR(value, 5, 1e-4f);
    // Rewinding goes back to the start and leaves the tween paused, so the next half second does
    // not move it.
    tw.Rewind();
    EXPECT_EQ(value, 0);
    Seconds(0.5f);
    EXPECT_EQ(value, 0);
    tw.Restart();  // with its delay again
    Seconds(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    // Without the delay the whole half second counts and the value reaches 5, where the restart
    // above got only to 2.5.
    tw.Restart(false);
    Seconds(0.5f);
    EXPECT_NEAR(value, 5, 1e-4f);
    EXPECT_TRUE(tw.IsPlaying());
}

TEST_F(TweenTest, ReusableTweenIsChangedAndReplayed) {
    int score = 0, completes = 0;
    Tween counter = Tweens::ToInt([&] { return score; }, [&](int v) { score = v; }, 100, 1)
                        .SetEase(Ease::Linear)
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completes; });
    Seconds(0.5f);
    EXPECT_EQ(score, 50);
    Seconds(0.5f);
    EXPECT_EQ(score, 100);
    EXPECT_TRUE(counter.IsActive());
    EXPECT_TRUE(counter.IsComplete());
    EXPECT_FALSE(counter.IsPlaying());
    Seconds(1);

    ASSERT_TRUE(counter.ChangeValues(100, 200, 0.5f));
    EXPECT_FALSE(counter.IsPlaying());  // waits for Play
    Seconds(0.25f);
    EXPECT_EQ(score, 100);
    counter.Play();
    Seconds(0.25f);
    EXPECT_EQ(score, 150);
    Seconds(0.25f);
    EXPECT_EQ(score, 200);
    // One completion for the first count to 100 and one for the replay to 200.
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(counter.Duration(), 0.5f);

    EXPECT_FALSE(counter.ChangeValues(0.0f, 1.0f));  // a float for an int tween
    // The last argument moves the start to the current 200, so half way to 210 is 205. Had the
    // start stayed at 100, half way would be 155.
    ASSERT_TRUE(counter.ChangeEndValue(210, 1.0f, true));
    counter.Restart();
    Seconds(0.5f);
    EXPECT_EQ(score, 205);
}

TEST_F(TweenTest, CountingRoundsToTheNearestWholeNumber) {
    int n = 0;
    Tweens::ToInt([&] { return n; }, [&](int v) { n = v; }, 3, 1).SetEase(Ease::Linear);
    std::vector<int> seen;
    // Each step is a sixth of the way to 3, so the raw values are 0.5, 1, 1.5, 2, 2.5 and 3. The
    // halves tell rounding up from truncation and from rounding to even, which would turn 0.5 into
    // 0 and 2.5 into 2.
    for (int i = 0; i < 6; ++i) {
        Seconds(1.0f / 6);
        seen.push_back(n);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 3, 3}));  // 0.5 rounds up, 1.5 rounds up
}

}  // namespace
}  // namespace blob
