/*
 * Checks that a run of the engine is repeatable for a given seed, and that side uses of random
 * numbers don't disturb the shared sequence. RunWorld lets five wanderers draw from Random::Shared
 * in both Update and a routine, so any change in the order of execution alters the values they
 * append to one common trail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "support/TestApp.h"

namespace blob {
namespace {

// A small world whose course depends on random draws, routines and time.
struct Wanderer : Component {
    std::vector<float>* trail;
    void Update() override {
        Vector2 step = Random::Shared().InsideUnitCircle() * Time::DeltaTime();
        GetNode().Translate({step.x, step.y, 0});
        trail->push_back(GetNode().Position().x);
    }
    void Start() override {
        // The lambda captures nothing and takes the component as a parameter, because a coroutine
        // keeps its parameters while the lambda object itself is gone after this statement.
        StartRoutine([](Wanderer* w) -> Routine {
            for (;;) {
                co_await WaitSeconds(Random::Shared().Range(0.05f, 0.3f));
                w->GetNode().SetLocalScale(Random::Shared().Range(0.5f, 2.0f));
                w->trail->push_back(w->GetNode().LocalScale().x);
            }
        }(this));
    }
};

std::vector<float> RunWorld(std::uint64_t seed) {
    AppConfig config;
    config.seed = seed;
    test::TestApp t(config);
    std::vector<float> trail;
    // The trail is set before the first frame runs, as Update writes through it.
    for (int i = 0; i < 5; ++i) t.scene().CreateNode("w")->AddComponent<Wanderer>()->trail = &trail;
    t.Frames(600);
    return trail;
}

TEST(Determinism, TwoHeadlessRunsWithTheSameSeedAgreeExactly) {
    const auto a = RunWorld(1), b = RunWorld(1), c = RunWorld(2);
    EXPECT_EQ(a, b);
    // Rules out a trail that matches merely because the seed has no effect.
    EXPECT_NE(a, c);
}

TEST(Random, PrivateGeneratorsAndSavedStateLeaveTheSharedSequenceAlone) {
    Random::SeedShared(42);
    const float first = Random::Shared().Value01();
    Random::SeedShared(42);
    {
        // Puts the shared state back at the end of the block, so the draw inside leaves no trace.
        SharedRandomStateGuard guard;
        Random::Shared().Range(0, 100);
    }
    Random own(501);
    own.Range(0, 10);
    EXPECT_EQ(Random::Shared().Value01(), first);
    for (int i = 0; i < 1000; ++i) {
        const int inclusive = own.RangeInclusive(1, 3);
        // The upper bound is left out here, so only 1 or 2 may come up.
        const int exclusive = own.Range(1, 3);
        ASSERT_GE(inclusive, 1);
        ASSERT_LE(inclusive, 3);
        ASSERT_GE(exclusive, 1);
        ASSERT_LT(exclusive, 3);
        ASSERT_LE(glm::length(own.InsideUnitCircle()), 1.0f);
        ASSERT_NEAR(glm::length(own.OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(own.Range(5, 5), 5);
}

}  // namespace
}  // namespace blob
