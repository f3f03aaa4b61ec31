// Golden images of small headless scenes: one per feature group.
#include <gtest/gtest.h>

#include <algorithm>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSamples.h"
#include "engine/render/RenderSettings.h"

namespace blob {
namespace {

class GoldenScene : public test::RenderFixture {
protected:
    GoldenScene() : RenderFixture(180, 240) {}
    ::testing::AssertionResult Matches(const std::string& name) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        renderer->ReadPixels(px, w, h);
        return test::MatchesGolden(name, px, w, h);
    }
};

TEST_F(GoldenScene, SkinnedBlobsWithOutlines) {
    REQUIRE_GL();
    samples::AddCamera(t.scene(), 10, true, 3.2f, Color::FromHex(0x7ec8e3));
    samples::AddSunLight(t.scene());
    auto blobs = samples::AddBlobs(t.scene(), 6, 24, true);
    samples::WobbleBlobs(blobs, 0.6f);
    Render();
    EXPECT_EQ(renderer->Stats().instances, 6);
    // Four materials that differ only in colour: one instanced call plus one for outlines.
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_TRUE(Matches("skinned_blobs"));
}

TEST_F(GoldenScene, LitMeshesInFog) {
    REQUIRE_GL();
    samples::AddCamera(t.scene(), 6, false, 60, Color::FromHex(0xc8d8e8));
    samples::AddSunLight(t.scene());
    samples::AddLitMeshes(t.scene());
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);  // cube and sphere are different meshes
    EXPECT_TRUE(Matches("lit_meshes_fog"));
}

// The comparison forgives what another rasteriser does (edges a pixel over, shading a few
// levels off) but not a feature gone missing.
TEST_F(GoldenScene, ComparisonForgivesRasterNoiseButNotAMissingFeature) {
    REQUIRE_GL();
    samples::AddCamera(t.scene(), 6, false, 60, Color::FromHex(0xc8d8e8));
    samples::AddSunLight(t.scene());
    samples::AddLitMeshes(t.scene());
    Render();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    std::vector<std::uint8_t> noisy(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int from = std::clamp(x - 1, 0, w - 1);  // everything one pixel to the right
                const int v = px[(std::size_t(y) * w + from) * 4 + c] + ((x * 7 + y * 13 + c) % 17 - 8);
                noisy[(std::size_t(y) * w + x) * 4 + c] = std::uint8_t(std::clamp(c == 3 ? 255 : v, 0, 255));
            }
    EXPECT_TRUE(test::MatchesGolden("lit_meshes_fog", noisy, w, h));
    RenderSettings::Get().fog = false;
    Render();
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    EXPECT_FALSE(test::MatchesGolden("lit_meshes_fog", px, w, h));
}

TEST_F(GoldenScene, SpritesLineAndParticles) {
    REQUIRE_GL();
    Random::SeedShared(7);
    samples::AddCamera(t.scene(), 10, true, 3.2f, Color::FromHex(0x264653));
    samples::AddSpritesLinesParticles(t.scene());
    t.Frames(20);  // let the bursts spread
    std::vector<ParticleSystem*> systems;
    t.scene().FindObjectsOfType(systems);
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0]->ParticleCount(), 30u);
    EXPECT_EQ(systems[1]->ParticleCount(), 40u);
    EXPECT_EQ(renderer->Stats().dynamicQuads, 2 + 30 + 40 + 2);
    EXPECT_LE(renderer->Stats().drawCalls, 2);  // sprites + line in one, particles in one
    EXPECT_TRUE(Matches("sprites_line_particles"));
}

}  // namespace
}  // namespace blob
