#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/render/MeshRenderer.h"
#include "RenderFixture.h"

namespace blob {
namespace {

TEST(TextureData, UpdatesInsideAndIgnoresBlocksOutside) {
    auto t = Texture::FromPixels(4, 4, nullptr);
    const std::uint8_t red[8] = {255, 0, 0, 255, 255, 0, 0, 255};
    t->Update(2, 3, 2, 1, red);
    EXPECT_EQ(t->Pixels()[(3 * 4 + 3) * 4], 255);
    EXPECT_EQ(t->Pixels()[(3 * 4 + 1) * 4], 0);
    t->Update(3, 3, 2, 1, red);  // runs past the right edge: logged, nothing written
    EXPECT_EQ(t->Pixels()[(3 * 4 + 3) * 4 + 1], 0);
    EXPECT_EQ(Texture::Load("/no/such/file.png"), nullptr);
}

class TextureRender : public test::RenderFixture {};

TEST_F(TextureRender, ScreenshotsRoundTripThroughPngAndTexturesShowOnMeshes) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 1, 0));
    Render();
    const std::string path = testing::TempDir() + "render_shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto tex = Texture::Load(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 160);
    EXPECT_EQ(tex->Height(), 240);
    EXPECT_EQ(tex->Pixels()[1], 255);  // green, top-left pixel
    // The loaded picture on a quad, through the lit shader's _MainTex (no light: ambient).
    Node* n = t.scene().CreateNode("q");
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMesh(Mesh::Quad(2));
    auto m = std::make_shared<Material>("Unlit");
    m->SetTexture("_MainTex", tex);
    m->SetMainColor(Color(1, 0, 1));  // magenta x green = black
    r->SetSharedMaterial(m);
    Render();
    const auto p = At(80, 120);
    EXPECT_LT(p.r + p.g + p.b, 10);
    std::remove(path.c_str());
}

TEST_F(TextureRender, ScaledAndMultisampledFramesHaveTheirOwnSize) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(1, 1, 1));
    RenderQuality q = RenderQuality::Low();
    ASSERT_EQ(q.renderScale, 0.75f);
    renderer->SetQuality(q);
    Render();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 180);
    renderer->SetQuality(RenderQuality::High());
    Render();
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(RenderQuality::ByName("medium").name, "Medium");
    EXPECT_EQ(RenderQuality::ByName("ultra").name, "High");
}

TEST_F(TextureRender, ScreenshotIsTakenAtTheRequestedFrame) {
    REQUIRE_GL();
    MakeCamera();
    const std::string path = testing::TempDir() + "render_frame3.png";
    std::remove(path.c_str());
    renderer->RequestScreenshot(path, 3);
    t.Frames(2);
    EXPECT_FALSE(renderer->ScreenshotDone());
    t.Frames(1);
    EXPECT_TRUE(renderer->ScreenshotDone());
    EXPECT_NE(Texture::Load(path), nullptr);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace blob
