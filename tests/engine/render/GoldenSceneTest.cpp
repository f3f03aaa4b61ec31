// Golden images of small headless scenes: one per feature group.
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSamples.h"

namespace blob {
namespace {

class GoldenScene : public test::RenderFixture {
protected:
    GoldenScene() : RenderFixture(180, 240) {}
    ::testing::AssertionResult Matches(const std::string& name) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        renderer->ReadPixels(px, w, h);
        renderer->SaveScreenshot("/tmp/golden_" + name + ".png");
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
