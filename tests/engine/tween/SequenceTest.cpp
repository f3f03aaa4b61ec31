// Sequences: placement (append, insert, join, intervals, prepend), callback order, children
// that start from where the previous one left the value, loops of whole timelines, nesting.
#include "engine/tween/Sequence.h"

#include "TweenFixture.h"

namespace blob {
namespace {

class SequenceTest : public test::TweenFixture {
protected:
    // Further values to animate beside the fixture's `value`, so that overlapping children can be
    // told apart.
    float b = 0, c = 0, d = 0;
    // The lambdas keep a reference to `v`, so the variable must outlive the tween.
    Tween Linear(float& v, float to, float duration) {
        return Tweens::ToFloat([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, PlacementTimingAndCallbackOrder) {
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(value, 1, 1).OnComplete(Note("a")))  // 0 .. 1
        .AppendInterval(0.5f)                            // 1 .. 1.5
        .Append(Linear(b, 1, 1).OnComplete(Note("b")))   // 1.5 .. 2.5
        .Join(Linear(c, 1, 1).OnComplete(Note("c")))     // 1.5 .. 2.5
        .Insert(0.25f, Linear(d, 1, 0.5f).OnComplete(Note("d")))  // 0.25 .. 0.75
        .AppendCallback(Note("end"))
        .InsertCallback(1.25f, Note("mid"))
        .OnStart(Note("start"))
        .OnComplete(Note("seq"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // At 0.5 s the first child is half done, and so is `d`, which began at 0.25 and lasts 0.5.
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(d, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0);
    Seconds(0.75f);
    // Callbacks follow the timeline, not the order of the calls: "mid" was inserted last but lies
    // at 1.25, ahead of the end of `b`.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "d", "a", "mid"}));
    EXPECT_EQ(value, 1);
    Seconds(0.75f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Seconds(0.5f);
    // `b`, `c` and "end" all fall at 2.5 and run in the order they were added; the sequence's own
    // completion comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "d", "a", "mid", "b", "c", "end", "seq"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependPushesEverythingLater) {
    Sequence s = Tweens::CreateSequence();
    // Each prepend goes in at time 0 and shifts the rest. The result is "zero" at 0, `b` from 0 to
    // 0.5, a pause until 1, then `value` from 1 to 2.
    s.Append(Linear(value, 1, 1)).PrependInterval(0.5f).Prepend(Linear(b, 1, 0.5f)).PrependCallback(Note("zero"));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
    // One frame has already played, so 14 more reach 0.25 s, the middle of `b`.
    Seconds(0.25f - 1.0f / 60);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_EQ(value, 0);
    Seconds(1.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, EndlessPulseStartsEachTweenFromThePreviousEndAndRewindsInOrder) {
    Node* img = t.scene().CreateNode("img");
    Tween shrink = Tweens::Scale(img, 0.8f, 1).SetEase(Ease::Linear);
    Sequence s = Tweens::CreateSequence().Append(shrink).Append(Tweens::Scale(img, 1, 1).SetEase(Ease::Linear)).SetLoops(-1);
    auto scale = [&] { return img->LocalScale().x; };
    Seconds(0.25f);
    EXPECT_NEAR(scale(), 0.95f, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(scale(), 0.85f, 1e-4f);  // the second tween started from 0.8
    Seconds(1);
    EXPECT_NEAR(scale(), 0.95f, 1e-4f);  // second pass
    EXPECT_EQ(s.CompletedLoops(), 1);
    Seconds(3.5f);
    EXPECT_NEAR(scale(), 0.95f, 1e-4f);  // 5.75 s: second half of the third pass
    s.Rewind();
    // Children must rewind from last to first. The second restores 0.8 and the first then restores
    // 1; the other way round the node would be left at 0.8.
    EXPECT_EQ(scale(), 1);  // the first tween's start wins
    s.Kill();
    // Killing the sequence ends its children too.
    EXPECT_FALSE(shrink.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(img));
}

TEST_F(SequenceTest, ChildLoopsAndCompletionRepeatWithEveryPass) {
    int completes = 0;
    // One pass lasts 2.5 s: three child loops of 0.5 s and a pause of 1 s.
    Tweens::CreateSequence()
        .Append(Linear(value, 1, 0.5f).SetLoops(3).OnComplete([&] {
            ++completes;
            value = -1;  // put back, as a twinkle does with its colour
        }))
        .AppendInterval(1)
        .SetLoops(-1);
    Seconds(1.25f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // third pass of the child
    Seconds(0.5f);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(completes, 1);
    Seconds(1);
    // The child runs from 0 again although the callback left -1 behind; starting from -1 would
    // give 0 here.
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // 2.75 s: the sequence's second pass
    Seconds(3.85f);
    // At 6.6 s the child has completed at 1.5, 4 and 6.5.
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(value, -1);
}

TEST_F(SequenceTest, NestedSequenceCallbacksThroughRestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        std::vector<std::string> expected;
        float endValue;
    };
    // Yoyo plays the second pass backwards, so "half" comes before "zero", and "end" is logged
    // only once, at the turning point.
    const Case cases[] = {
        {LoopType::Restart, {"zero", "half", "end", "zero", "half", "end", "done"}, 1},
        {LoopType::Yoyo, {"zero", "half", "end", "half", "zero", "done"}, 0},
    };
    for (const Case& k : cases) {
        log.clear();
        // Tweens take their start from the current value, and the Restart case leaves it at 1.
        value = 0;
        Sequence inner = Tweens::CreateSequence();
        inner.Append(Linear(value, 1, 1)).InsertCallback(0.5f, Note("half")).PrependCallback(Note("zero"));
        Sequence outer = Tweens::CreateSequence();
        outer.Append(inner).AppendCallback(Note("end")).SetLoops(2, k.type).OnComplete(Note("done"));
        Seconds(1.5f);
        // Both loop types are at 0.5 here, one on its way up and the other on its way back.
        EXPECT_NEAR(value, 0.5f, 1e-4f);
        Seconds(0.5f);
        EXPECT_EQ(log, k.expected) << static_cast<int>(k.type);
        EXPECT_EQ(value, k.endValue);
    }
}

TEST_F(SequenceTest, OnlyFreshTweensCanBePlaced) {
    Tween running = Linear(value, 1, 1);
    t.Frame();
    Tween fresh = Linear(b, 1, 1);
    Sequence s = Tweens::CreateSequence();
    // Three of these are ignored: a tween that has already started, one that is already placed,
    // and the sequence itself.
    s.Append(running).Append(fresh).Append(fresh).Append(s);
    EXPECT_FLOAT_EQ(s.Duration(), 1);  // only `fresh`, once
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.5f + 1.0f / 60, 1e-4f);  // still on its own
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    s.Append(Linear(c, 1, 1));  // too late: the sequence is playing
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // The call has no effect on a placed tween, as the next check shows.
    fresh.Kill();  // nested: controlled through the sequence only
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace blob
