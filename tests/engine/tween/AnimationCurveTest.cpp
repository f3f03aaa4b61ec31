#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace blob {
namespace {

TEST(AnimationCurve, HermiteSegmentFollowsTheTangents) {
    // Leaves 0 with slope 2, arrives at 1 (time 2) flat.
    AnimationCurve c{{0, 0, 0, 2}, {2, 1, 0, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.71875f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);  // overshoots the end value before settling
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 1.0f);
    // The same keys with flat tangents: the smooth step, half-way at the middle.
    AnimationCurve flat{{0, 0, 0, 0}, {2, 1, 0, 0}};
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.15625f);
}

TEST(AnimationCurve, ClampedOutsideItsKeysAndExactAtKeys) {
    AnimationCurve c{{1, 10, 0, 0}, {2, 30, 5, -5}, {4, 20, 0, 0}};
    EXPECT_EQ(c.Evaluate(-100), 10);
    EXPECT_EQ(c.Evaluate(0.999f), 10);
    EXPECT_EQ(c.Evaluate(2), 30);
    EXPECT_EQ(c.Evaluate(4), 20);
    EXPECT_EQ(c.Evaluate(1e6f), 20);
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve({{5, 7, 0, 0}}).Evaluate(-1), 7);
}

TEST(AnimationCurve, LinearKeysReproduceTheLineAndInfiniteTangentSteps) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 4, 8);
    for (float t : {0.5f, 1.0f, 2.5f, 3.9f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysStaySortedAndSameTimeReplaces) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    EXPECT_EQ(c.AddKey(1, 10), 1u);
    c.AddKey(1, 11);
    ASSERT_EQ(c.KeyCount(), 3u);
    EXPECT_EQ(c.Key(1).value, 11);
    EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.5f), 11);  // u spans the key range 0..2
    c.RemoveKey(1);
    EXPECT_EQ(c.KeyCount(), 2u);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);  // smooth step from 0 to 20
}

}  // namespace
}  // namespace blob
