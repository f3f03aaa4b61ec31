/*
 * Tests how UI quads are gathered into few draw calls, first on the batch's own vertex and draw
 * lists and then on rendered pixels. Quads carry their texture slot and clip rectangle in their
 * vertices, so a change of texture or clip need not start a new draw. The lists of draws are
 * examined after Finish(), while quad counts and vertices can be read as soon as quads are added.
 */
#include "engine/render/UiBatch.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "RenderFixture.h"

namespace blob {
namespace {

// Makes n opaque 1 x 1 textures in differing shades of red. The shade i * 20 fits a byte up to n =
// 13, where the last is 240. AddRect takes raw pointers, so the tests keep the returned vector
// alive while they use the batch.
std::vector<TextureRef> SolidTextures(int n) {
    std::vector<TextureRef> out;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t px[4] = {std::uint8_t(i * 20), 0, 0, 255};
        out.push_back(Texture::FromPixels(1, 1, px));
    }
    return out;
}

TEST(UiBatch, EightTexturesShareADrawAndANinthStartsTheNext) {
    UiBatch b;
    auto tex = SolidTextures(9);
    for (int round = 0; round < 3; ++round)  // interleaved, as widgets and text are
        for (int i = 0; i < 8; ++i) b.AddRect({float(i), 0, 1, 1}, Color::White(), tex[i].get());
    // The ninth texture finds the eight slots taken and opens a second draw as slot 0. Slots start
    // afresh there, so texture 0 must be entered again and gets slot 1.
    b.AddRect({0, 0, 1, 1}, Color::White(), tex[8].get());
    b.AddRect({0, 0, 1, 1}, Color::White(), tex[0].get());
    b.Finish();
    ASSERT_EQ(b.Draws().size(), 2u);
    EXPECT_EQ(b.Draws()[0].quadCount, 24u);
    EXPECT_EQ(b.Draws()[0].textureCount, 8);
    EXPECT_EQ(b.Draws()[1].firstQuad, 24u);
    EXPECT_EQ(b.Draws()[1].textureCount, 2);
    // Each vertex names its texture's slot in its draw.
    EXPECT_EQ(b.Vertices()[4 * 3].slot, 3.0f);
    // A quad has four vertices, so quad 25, the last one, starts at vertex 100.
    EXPECT_EQ(b.Vertices()[4 * 25].slot, 1.0f);
}

TEST(UiBatch, ClipsNestAndQuadsOutsideAreDropped) {
    UiBatch b;
    b.SetScreenSize({100, 100});
    b.PushClip({10, 10, 50, 50});
    b.PushClip({40, 0, 100, 100});  // intersected: x 40..60, y 10..60
    EXPECT_FLOAT_EQ(b.CurrentClip().x, 40);
    EXPECT_FLOAT_EQ(b.CurrentClip().width, 20);
    EXPECT_FLOAT_EQ(b.CurrentClip().height, 50);
    b.AddRect({0, 0, 30, 30}, Color::White());   // wholly left of the clip
    b.AddRect({30, 20, 20, 20}, Color::White());  // partly inside
    EXPECT_EQ(b.QuadCount(), 1u);
    EXPECT_FLOAT_EQ(b.Vertices()[0].clip[0], 40);
    b.PopClip();
    b.PopClip();
    b.PopClip();  // one too many: logged, ignored
    EXPECT_FALSE(b.HasClip());
    b.AddRect({0, 0, 30, 30}, Color::White());
    EXPECT_EQ(b.QuadCount(), 2u);
    // With no clip pushed, a quad carries the whole screen as its clip; vertex 4 is the first of
    // the second quad.
    EXPECT_FLOAT_EQ(b.Vertices()[4].clip[2], 100);
}

TEST(UiBatch, CoverageTexturesAreMarkedSoTextMixesWithImages) {
    UiBatch b;
    const std::uint8_t cov[4] = {0, 128, 255, 255};
    auto atlas = Texture::FromAlpha(2, 2, cov);
    b.AddRect({0, 0, 1, 1}, Color::White(), nullptr);
    b.AddRect({0, 0, 1, 1}, Color::White(), atlas.get());
    b.Finish();
    ASSERT_EQ(b.Draws().size(), 1u);
    EXPECT_EQ(b.Vertices()[0].slot, 0.0f);
    // A coverage texture adds 8 to its slot, which keeps it apart from image slots 0..7. The
    // untextured quad took slot 0, so the atlas has slot 1 and its vertices say 9.
    EXPECT_EQ(b.Vertices()[4].slot, 8.0f + 1.0f);
}

// A source that notes its id in a shared log, so the test can see the order of the calls.
struct Counter : UiDrawSource {
    std::vector<int>* log;
    int id;
    void DrawUi(UiBatch& b) override {
        log->push_back(id);
        b.AddRect({0, 0, 1, 1}, Color::White());
    }
};

TEST(UiBatch, SourcesDrawInOrderAndLeaveWhenDestroyed) {
    std::vector<int> log;
    UiBatch b;
    {
        Counter a, c, d;
        a.log = c.log = d.log = &log;
        a.id = 1, c.id = 2, d.id = 3;
        // Added out of order on purpose: the lower number draws first, and the two with 5 keep the
        // order they were added in, giving ids 2, 1, 3.
        UiBatch::AddSource(&a, 5);
        UiBatch::AddSource(&c, -1);
        UiBatch::AddSource(&d, 5);
        b.CollectSources();
    }
    // A source still registered here would be called through a pointer to a dead object; the log
    // and quad count must stay as they were.
    b.CollectSources();  // all three are gone
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(b.QuadCount(), 3u);
}

class UiBatchRender : public test::RenderFixture {};

TEST_F(UiBatchRender, DrawsTexturedClippedQuadsOverTheSceneInOneCall) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    const std::uint8_t checker[16] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    auto tex = Texture::FromPixels(2, 2, checker, Texture::Options{false, false});
    UiBatch& ui = renderer->Ui();
    ui.AddRect({0, 0, 160, 240}, Color(0.2f, 0.2f, 0.2f, 1));             // panel
    ui.AddRect({20, 140, 80, 80}, Color(1, 1, 0, 1), tex.get());          // yellow checker, top-left
    ui.PushClip({100, 0, 60, 240});
    ui.AddRect({80, 20, 60, 60}, Color(0, 1, 0, 0.5f));                    // half green, cut at x = 100
    ui.PopClip();
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().uiQuads, 3);
    // Checker cells are 40 px: top-left cell (screen y 180..220) is white x yellow.
    auto p = At(40, 240 - 200);
    EXPECT_GT(p.r, 240);
    EXPECT_GT(p.g, 240);
    EXPECT_LT(p.b, 10);
    p = At(80, 240 - 200);  // the black cell
    EXPECT_LT(p.r + p.g + p.b, 10);
    p = At(90, 240 - 50);  // left of the clip: grey only
    EXPECT_NEAR(p.g, 51, 3);
    p = At(120, 240 - 50);  // inside the clip: grey blended with half green
    // Half green over the panel's 0.2 grey (51): green is 0.5 * 255 + 0.5 * 51 = 153, red is 0.5 *
    // 51 = 25.5.
    EXPECT_NEAR(p.g, 153, 4);
    EXPECT_NEAR(p.r, 26, 4);
    Render();
    EXPECT_EQ(renderer->Stats().uiQuads, 0);  // quads last one frame
}

}  // namespace
}  // namespace blob
