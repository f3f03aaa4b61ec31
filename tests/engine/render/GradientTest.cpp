/*
 * Checks how a gradient sorts its keys, blends colour and alpha separately, holds end values
 * outside the keys, and steps in fixed mode.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

namespace blob {
namespace {

TEST(GradientTest, BlendsHoldsAndSortsItsKeys) {
    Gradient g;
    // Given out of order: red at 0.75, blue at 0.25; alpha 0 at 1, 1 at 0.
    g.SetKeys({{Color(1, 0, 0), 0.75f}, {Color(0, 0, 1), 0.25f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // At 0.25 the colour is exactly the blue key while alpha, on its own keys, is 1 - 0.25 = 0.75.
    const struct {
        float t;
        Color expected;
    } blend[] = {{0.0f, {0, 0, 1, 1}},       {0.25f, {0, 0, 1, 0.75f}}, {0.5f, {0.5f, 0, 0.5f, 0.5f}},
                 {0.75f, {1, 0, 0, 0.25f}}, {1.0f, {1, 0, 0, 0}},       {2.0f, {1, 0, 0, 0}}};
    for (const auto& c : blend) {
        const Color v = g.Evaluate(c.t);
        EXPECT_NEAR(v.r, c.expected.r, 1e-5) << c.t;
        EXPECT_NEAR(v.b, c.expected.b, 1e-5) << c.t;
        EXPECT_NEAR(v.a, c.expected.a, 1e-5) << c.t;
    }
    g.SetMode(Gradient::Mode::Fixed);  // the next key's value, no blending
    // 0.5 lies between blue at 0.25 and red at 0.75, so it takes red.
    EXPECT_EQ(g.Evaluate(0.5f).r, 1.0f);
    EXPECT_EQ(g.Evaluate(0.2f).b, 1.0f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    EXPECT_EQ(Gradient(Color(0, 0, 0, 0), Color::White()).Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace blob
