// The manager: scaled and real time, delayed calls, targets that go away, scene loads,
// tweens made from callbacks and the pool of finished tweens.
#include "engine/tween/TweenManager.h"

#include "TweenFixture.h"

namespace blob {
namespace {

class TweenManagerTest : public test::TweenFixture {
protected:
    // The time scale is static and outlives a test, so it is put back even when an assertion ends
    // the test early.
    void TearDown() override { Time::SetTimeScale(1); }
};

// Seconds counts frames of 1/60 s whatever the time scale. Game time adds up to 0.25 + 0 + 0.25 *
// 2 = 0.75, while real time, chosen by SetUpdate(true), reaches the full 1.
TEST_F(TweenManagerTest, RealTimeTweensRunWhileGameTimeIsStopped) {
    float game = 0, real = 0;
    Tweens::ToFloat([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::ToFloat([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Seconds(0.25f);
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_NEAR(game, 0.25f, 1e-4f);
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    Time::SetTimeScale(2);
    Seconds(0.25f);
    EXPECT_NEAR(game, 0.75f, 1e-4f);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenManagerTest, DelayedCallsRunOnRealTimeUnlessToldOtherwise) {
    int real = 0, game = 0;
    Node* owner = t.scene().CreateNode("owner");
    Tweens::DelayedCall(owner, 0.5f, [&] { ++real; });
    Tweens::DelayedCall(owner, 0.5f, [&] { ++game; }, false);
    Time::SetTimeScale(0);
    // Plays 29 of the 30 frames, so the next one shows the exact frame of the call.
    Seconds(0.5f - 1.0f / 60);
    EXPECT_EQ(real, 0);
    t.Frame();
    EXPECT_EQ(real, 1);
    Seconds(2);
    EXPECT_EQ(real, 1);
    // 2.5 s of frames have passed, but none of them counted as game time; the wait begins once the
    // scale is back at 1.
    EXPECT_EQ(game, 0);
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);

    // Begins as true and turns false only if the killed call still runs.
    bool cancelled = true;
    Tween call = Tweens::DelayedCall(owner, 0.1f, [&] { cancelled = false; });
    call.Kill();
    Seconds(0.5f);
    EXPECT_TRUE(cancelled);
}

// Covers both ways a target can go away. Completion callbacks are skipped, but OnKill still runs
// once for each tween.
TEST_F(TweenManagerTest, TweensOfADestroyedTargetStopWithoutCallbacks) {
    Node* node = t.scene().CreateNode("n");
    struct Holder : Component {
        float v = 0;
    };
    Node* owner = t.scene().CreateNode("owner");
    auto* holder = owner->AddComponent<Holder>();
    bool completed = false;
    int kills = 0;
    Tween move = Tweens::Move(node, {10, 0, 0}, 1).OnComplete([&] { completed = true; }).OnKill([&] { ++kills; });
    // The lambdas hold a raw pointer to the component. SetTarget ties the tween to it, so the
    // tween stops when the component is freed.
    Tween bound = Tweens::ToFloat([holder] { return holder->v; }, [holder](float x) { holder->v = x; }, 1, 1)
                      .SetTarget(holder)
                      .OnKill([&] { ++kills; });
    Seconds(0.25f);
    Destroy(node);                               // deferred to the end of the frame
    t.scene().DestroyImmediate(owner);           // freed at once: the setter must not run again
    Seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);

    // A sequence takes the target of its first tween.
    Node* other = t.scene().CreateNode("o");
    Sequence s = Tweens::CreateSequence().Append(Tweens::Scale(other, 2, 1)).SetLoops(-1);
    Seconds(0.5f);
    t.scene().DestroyImmediate(other);
    Seconds(0.5f);
    // The loops are endless, so only the loss of the target can have ended the sequence.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenManagerTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Node* a = t.scene().CreateNode("a");
    Node* b = t.scene().CreateNode("b");
    Tweens::Move(a, {1, 0, 0}, 1);
    Tweens::Scale(a, 2, 1);
    Tween keep = Tweens::Move(b, {1, 0, 0}, 1);
    Seconds(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // With true, the tweens jump to their end values before they stop; the result is the number of
    // tweens killed.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->LocalPosition().x, 1);  // completed
    EXPECT_EQ(a->LocalScale().x, 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(keep.IsPlaying());
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenManagerTest, SceneLoadKeepsOnlyTweensBoundToPersistentNodes) {
    Node* keeper = t.scene().CreateNode("keeper");
    t.scene().DontDestroyOnLoad(keeper);
    Node* level = t.scene().CreateNode("level");
    Tween kept = Tweens::Move(keeper, {1, 0, 0}, 1);
    Tween gone = Tweens::Move(level, {1, 0, 0}, 1);
    bool called = false;
    Tween call = Tweens::DelayedCall(level, 0.5f, [&] { called = true; });
    t.app().RegisterScene("next", [](Scene&) {});
    // Loading destroys "level" and with it the move and the delayed call bound to it; the keeper's
    // tween plays on in the new scene.
    t.app().LoadSceneNow("next");
    EXPECT_TRUE(kept.IsActive());
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(call.IsActive());
    Seconds(1);
    EXPECT_EQ(keeper->LocalPosition().x, 1);
    EXPECT_FALSE(called);
}

TEST_F(TweenManagerTest, TweenMadeInACallbackStartsOnTheNextFrame) {
    // The first tween ends on frame 30, and its callback creates the second within that same
    // update.
    Value(1, 0.5f).OnComplete([this] { Value(0, 0.5f); });
    Seconds(0.5f);
    EXPECT_EQ(value, 1);
    Seconds(0.25f);
    // Had it moved in that frame too, the value would be about 0.467 here.
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // it did not also move in the frame that made it
    Seconds(0.5f);
    EXPECT_EQ(value, 0);
}

// Tweens created by the scene's builder must outlast the clean-up that a load does for the old
// scene's tweens.
TEST_F(TweenManagerTest, TweensMadeWhileBuildingASceneRun) {
    t.app().RegisterScene("built", [this](Scene& s) {
        Node* n = s.CreateNode("n");
        Tweens::LocalMoveY(n, 4, 1).SetEase(Ease::Linear);
    });
    t.app().LoadSceneNow("built");
    Seconds(0.5f);
    EXPECT_NEAR(t.scene().Find("n")->LocalPosition().y, 2, 1e-4f);
}

TEST_F(TweenManagerTest, FinishedTweensAreReusedFromThePool) {
    Node* n = t.scene().CreateNode("n");
    // Each burst uses 30 tweens at once: 20 moves, 5 sequences and the 5 scales inside them. The
    // longest lasts 0.2 s, so all have finished when it returns.
    auto burst = [&] {
        for (int i = 0; i < 20; ++i) Tweens::Move(n, {float(i), 0, 0}, 0.1f);
        for (int i = 0; i < 5; ++i) Tweens::CreateSequence().Append(Tweens::Scale(n, 2, 0.1f)).AppendInterval(0.1f);
        Seconds(0.5f);
    };
    burst();
    TweenManager& m = TweenManager::Get();
    const std::size_t pooled = m.PooledCount();
    // The exact count holds only if the pool was empty when the test began.
    EXPECT_EQ(pooled, 30u);
    EXPECT_EQ(m.ActiveCount(), 0);
    Tweens::Move(n, {1, 0, 0}, 0.1f);
    // The new move took an entry out of the pool.
    EXPECT_EQ(m.PooledCount(), pooled - 1);
    Seconds(0.5f);
    for (int round = 0; round < 3; ++round) burst();
    // Later bursts of the same size find enough pooled entries, so the pool does not grow.
    EXPECT_EQ(m.PooledCount(), pooled);
}

}  // namespace
}  // namespace blob
