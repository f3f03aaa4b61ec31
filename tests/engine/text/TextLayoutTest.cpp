#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace blob {
namespace {

// The real fonts the game ships: the rounded Latin face, then the CJK face.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = new TextureAtlas(1024);
        font = new Font(*atlas);
        ASSERT_TRUE(font->AddFace(std::string(BLOB_TEST_ASSETS) + "/fonts/latin.ttf"));
        ASSERT_TRUE(font->AddFace(std::string(BLOB_TEST_ASSETS) + "/fonts/cjk.ttc"));
    }
    static void TearDownTestSuite() {
        delete font;
        delete atlas;
    }
    // Measures in `layout`, so a test can look at the glyphs of the last measure.
    Vector2 Measure(const std::string& text, float size = 50) { return MeasureInto(layout, text, size); }
    static Vector2 MeasureInto(TextLayout& into, const std::string& text, float size = 50) {
        TextSettings s;
        s.fontSize = size;
        s.wrap = false;
        into.Build(*font, text, s, {0, 0});
        return into.Size();
    }
    static Vector2 MeasureApart(const std::string& text) {
        TextLayout other;
        return MeasureInto(other, text);
    }
    static inline TextureAtlas* atlas = nullptr;
    static inline Font* font = nullptr;
    TextLayout layout;
};

TEST_F(TextLayoutTest, MeasurementScalesWithSizeAndFollowsTheGlyphs) {
    const Vector2 one = Measure("Level 12");
    EXPECT_GT(one.x, 100.0f);
    EXPECT_LT(one.x, 400.0f);
    EXPECT_NEAR(Measure("Level 12", 100).x, one.x * 2, 0.5f);
    EXPECT_GT(Measure("WWWW").x, Measure("iiii").x * 1.5f);
    const float space = Measure("ab cd").x - Measure("ab").x - Measure("cd").x;
    EXPECT_GT(space, 0.15f * 50);  // a space is a visible gap
    EXPECT_LT(space, 0.5f * 50);
    EXPECT_EQ(Measure("ab ").x, Measure("ab").x);  // trailing spaces take no room
    EXPECT_EQ(Measure("").x, 0.0f);
    // Line height comes from the Latin face, so a Chinese line is as tall as a Latin one.
    EXPECT_FLOAT_EQ(Measure("你").y, Measure("A").y);
}

TEST_F(TextLayoutTest, GlyphsTheLatinFaceLacksComeFromTheCjkFace) {
    for (const char* text : {"广告未加载", "目标达成", "天", "你"}) {
        std::vector<char32_t> cps;
        Utf8::Decode(text, cps);
        Measure(text);
        ASSERT_EQ(layout.Glyphs().size(), cps.size()) << text;
        for (const LaidGlyph& g : layout.Glyphs()) {
            EXPECT_EQ(g.face, 1) << text;
            EXPECT_NE(g.glyph, 0u) << text << ": drawn as a missing-glyph box";
        }
        EXPECT_NEAR(layout.Size().x, 50.0f * float(cps.size()), 5.0f) << text;  // ideographs are one em wide
    }
    Measure("Day 3 天");
    const auto& glyphs = layout.Glyphs();
    EXPECT_EQ(glyphs.front().face, 0);
    EXPECT_EQ(glyphs.back().face, 1);
    // Every glyph rasterises into the atlas.
    for (const LaidGlyph& g : glyphs) EXPECT_TRUE(font->Glyph(g.face, g.glyph, 50).region.Valid());
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenIdeographsAndAligns) {
    TextSettings s;
    s.fontSize = 50;
    const float word = Measure("merge").x;
    s.align = TextAlign::Left;
    layout.Build(*font, "merge merge merge", s, {word * 2.2f, 400});
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_NEAR(layout.Size().x, MeasureApart("merge merge").x, 0.5f);
    EXPECT_NEAR(layout.Glyphs().front().pen.x, 0, 3);  // left aligned

    layout.Build(*font, "目标达成目标达成", s, {210, 400});
    EXPECT_EQ(layout.LineCount(), 2);
    layout.Build(*font, "a\nb", s, {1000, 400});
    EXPECT_EQ(layout.LineCount(), 2);

    // Centred both ways: the line's middle is the box's middle.
    s.align = TextAlign::Center;
    s.verticalAlign = TextVerticalAlign::Middle;
    layout.Build(*font, "merge", s, {1000, 400});
    const float left = layout.Glyphs().front().pen.x;
    EXPECT_NEAR(left + word / 2, 500, 3);
    s.align = TextAlign::Right;
    layout.Build(*font, "merge", s, {1000, 400});
    EXPECT_NEAR(layout.Glyphs().front().pen.x + word, 1000, 3);
}

TEST_F(TextLayoutTest, InlineSpritesTakeTheirAspectAndSitOnTheLine) {
    TextSettings s;
    s.fontSize = 50;
    s.wrap = false;
    auto aspects = [](std::string_view name, float& aspect) {
        if (name != "coin_outline") return false;
        aspect = 1.0f;
        return true;
    };
    layout.Build(*font, "+100 <sprite name=\"coin_outline\">", s, {1000, 200}, aspects);
    ASSERT_EQ(layout.Sprites().size(), 1u);
    const LaidSprite& coin = layout.Sprites()[0];
    EXPECT_EQ(coin.name, "coin_outline");
    EXPECT_NEAR(coin.max.x - coin.min.x, coin.max.y - coin.min.y, 0.01f);
    EXPECT_GT(coin.min.x, layout.Glyphs().back().pen.x);  // after the text
    const float baseline = layout.Glyphs().front().pen.y;
    EXPECT_LT(coin.min.y, baseline);                      // dips below the baseline a little
    EXPECT_GT(coin.max.y, baseline + 0.6f * 50);
    EXPECT_NEAR(layout.Size().x, MeasureApart("+100 x").x - MeasureApart("x").x + (coin.max.x - coin.min.x) + 0.12f * 50, 1.0f);
    // Plain text mode shows the markup.
    s.richText = false;
    layout.Build(*font, "<sprite name=\"coin_outline\">", s, {1000, 200}, aspects);
    EXPECT_TRUE(layout.Sprites().empty());
    EXPECT_GT(layout.Glyphs().size(), 20u);
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    std::vector<char32_t> cps;
    Utf8::Decode(std::string("a\xff\xe4\xbd") + "\xe4\xbd\xa0", cps);
    EXPECT_EQ(cps, (std::vector<char32_t>{'a', 0xFFFD, 0xFFFD, 0x4F60}));
}

}  // namespace
}  // namespace blob
