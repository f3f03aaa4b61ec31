/*
 * Runs RichText::Parse over a table of markup strings and compares the resulting text and sprite
 * spans, then checks StripTags on one string.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace blob {
namespace {

using K = RichSpan::Kind;

struct Case {
    const char* markup;
    // Expected spans in reading order; an empty list means that the markup yields nothing to draw.
    std::vector<RichSpan> spans;
};

const Color WHITE = Color::White();
const Color RED = Color::FromHex(0xFF0000);

// Each Case in the list below becomes a test of its own, so one failure does not hide the others.
class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, Parses) {
    // Starts with a leftover span: Parse must replace the vector's content, not append to it.
    std::vector<RichSpan> spans{{K::Text, "stale", WHITE}};
    RichText::Parse(GetParam().markup, spans);
    EXPECT_EQ(spans, GetParam().spans) << GetParam().markup;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        Case{"+100 <sprite name=\"coin_outline\">", {{K::Text, "+100 ", WHITE}, {K::Sprite, "coin_outline", WHITE}}},
        Case{"<sprite name=coin> x2 <sprite name='tick'>",
             {{K::Sprite, "coin", WHITE}, {K::Text, " x2 ", WHITE}, {K::Sprite, "tick", WHITE}}},
        Case{"a<color=#FF0000>b<sprite name=\"coin\">c</color>d",
             {{K::Text, "a", WHITE}, {K::Text, "b", RED}, {K::Sprite, "coin", WHITE}, {K::Text, "c", RED}, {K::Text, "d", WHITE}}},
        Case{"<color=#00000080>", {}},
        // Not ours or malformed: shown as typed.
        Case{"I <3 you <b>x</b>", {{K::Text, "I <3 you <b>x</b>", WHITE}}},
        Case{"<sprite name=\"coin>", {{K::Text, "<sprite name=\"coin>", WHITE}}},
        Case{"<sprite name=>", {{K::Text, "<sprite name=>", WHITE}}},
        Case{"<color=#12345>x</color>", {{K::Text, "<color=#12345>x</color>", WHITE}}},
        Case{"x</color>", {{K::Text, "x</color>", WHITE}}},
        Case{"<<sprite name=a>", {{K::Text, "<", WHITE}, {K::Sprite, "a", WHITE}}},
        Case{"广告未加载", {{K::Text, "广告未加载", WHITE}}}));

// Sprites vanish along with colour tags, but the spaces around them stay, hence the gap before the
// exclamation mark.
TEST(RichTextStrip, KeepsTextOnly) {
    EXPECT_EQ(RichText::StripTags("<color=#FF0000>+5</color> <sprite name=\"coin\">!"), "+5 !");
}

}  // namespace
}  // namespace blob
