/*
 * Checks EaseValue in two ways: against fixed points worked out by hand, and against rules that
 * hold along the curve, such as the end points, clamping, symmetry and range. The rule tests step
 * through Ease by number, so they depend on the order of its values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace blob {
namespace {

// One point on a curve. For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 it
// is 1 - 0.125 = 0.875.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Hand-computed points of each family.
const EaseCase CASES[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},
};

TEST(Ease, HandComputedPointsOfEachFamily) {
    for (const EaseCase& c : CASES)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// One In ease per family. Linear is absent because it has no Out or InOut partner.
constexpr Ease IN[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InExpo, Ease::InBack, Ease::InElastic, Ease::InBounce};

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
    // Casting every number in between needs an enum without gaps; an ease placed after InOutBounce
    // would go untested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << e;
        EXPECT_EQ(EaseValue(ease, -2), EaseValue(ease, 0)) << e;
        EXPECT_EQ(EaseValue(ease, 3), EaseValue(ease, 1)) << e;
    }
}

// Out is In mirrored, and InOut is point-symmetric about the middle: a wrong sign or
// constant in one branch breaks these at some t.
TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
    for (Ease in : IN) {
        // Relies on each family being declared as In, Out, InOut in a row.
        const auto out = static_cast<Ease>(static_cast<int>(in) + 1);
        const auto inOut = static_cast<Ease>(static_cast<int>(in) + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For a square curve at t = 0.25, Out gives 0.4375, which is 1 - 0.75 * 0.75.
            EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-5f) << static_cast<int>(in) << " at " << t;
            EXPECT_NEAR(EaseValue(inOut, t) + EaseValue(inOut, 1 - t), 1, 1e-5f) << static_cast<int>(in) << " at " << t;
        }
    }
}

TEST(Ease, OvershootingEasesLeaveTheRangeOthersStayInsideIt) {
    // Back and Elastic go past the ends on purpose, so code that uses them must accept values
    // below 0 or above 1.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1);
    for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutExpo, Ease::OutBounce})
        for (float t = 0; t <= 1.0f; t += 0.01f) {
            EXPECT_GE(EaseValue(e, t), -1e-6f);
            EXPECT_LE(EaseValue(e, t), 1 + 1e-6f);
        }
}

}  // namespace
}  // namespace blob
