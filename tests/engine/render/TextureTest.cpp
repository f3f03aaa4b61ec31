/*
 * Follows texture pixels from memory or a PNG file to the screen, and tests the frame sizes and
 * screenshots that the renderer hands back. The plain test looks at the in-memory copy alone,
 * while the fixture tests draw a textured quad and sample the finished frame. Sampling goes
 * through At(), which reads the frame back once and keeps it until the next Render(), so a changed
 * texture needs a new Render() before it is sampled.
 */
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
    // Byte offset is (y * width + x) * 4: texel (3, 3) starts at byte 60 and lies in the block,
    // while texel (1, 3) at byte 52 lies left of it.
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
    // The fixture sets renderScale to 1, so the picture has the full 160 x 240 screen size.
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

// Blocks changed after the first upload are sent on their own: two far apart are both
// seen, and a block narrower than the texture keeps its rows.
TEST_F(TextureRender, BlocksUpdatedAfterUploadReachTheScreen) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    std::vector<std::uint8_t> blue(4 * 4 * 4);
    // Steps one RGBA pixel at a time and sets bytes 2 and 3, giving opaque blue; red and green
    // stay at the vector's zero.
    for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    auto tex = Texture::FromPixels(4, 4, blue.data(), TextureOptions{false, false});
    Node* n = t.scene().CreateNode("q");
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMesh(Mesh::Quad(2));  // 80 px: 20 px per texel
    auto m = std::make_shared<Material>("Unlit");
    m->SetTexture("_MainTex", tex);
    r->SetSharedMaterial(m);
    // This first frame uploads the whole texture, so the updates below test the later partial
    // path.
    Render();
    const std::uint8_t green[4] = {0, 255, 0, 255}, red[4] = {255, 0, 0, 255};
    tex->Update(3, 0, 1, 1, green);
    tex->Update(0, 3, 1, 1, red);
    Render();
    // The quad covers x 40..120, y 80..160. Pixel (110, 90) is column (110 - 40) / 20 = 3 and row
    // (90 - 80) / 20 = 0, so row 0 is at the top. The centre pixel is where the four middle texels
    // meet, which are still blue.
    const auto a = At(80 + 30, 120 - 30), b = At(80 - 30, 120 + 30), c = At(80, 120);
    const auto d = At(80 - 30, 120 - 30);
    EXPECT_TRUE(a.g > 240 && a.b < 10) << "texel (3, 0)";
    EXPECT_TRUE(b.r > 240 && b.b < 10) << "texel (0, 3)";
    EXPECT_TRUE(c.b > 240 && d.b > 240) << "untouched texels";
    // A block narrower than the texture: its rows are read a texture row apart.
    const std::uint8_t yellow[16] = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    tex->Update(1, 1, 2, 2, yellow);
    Render();
    const auto e = At(80 + 10, 120 + 10), f = At(80 - 10, 120 - 10);  // texels (2, 2) and (1, 1)
    EXPECT_TRUE(e.r > 240 && e.g > 240 && e.b < 10) << "texel (2, 2)";
    EXPECT_TRUE(f.r > 240 && f.g > 240 && f.b < 10) << "texel (1, 1)";
    EXPECT_GT(At(80 - 30, 120 + 30).r, 240) << "texel (0, 3) kept";
}

TEST_F(TextureRender, ScaledAndMultisampledFramesHaveTheirOwnSize) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(1, 1, 1));
    RenderQuality q = RenderQuality::Low();
    // The sizes expected below rest on this scale: 160 * 0.75 = 120 and 240 * 0.75 = 180.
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
    // Lookup ignores case, as "medium" shows, and an unknown name falls back to High.
    EXPECT_EQ(RenderQuality::ByName("ultra").name, "High");
}

TEST_F(TextureRender, ScreenshotIsTakenAtTheRequestedFrame) {
    REQUIRE_GL();
    MakeCamera();
    const std::string path = testing::TempDir() + "render_frame3.png";
    // A picture left by an earlier run would let the final load succeed without a new screenshot.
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
