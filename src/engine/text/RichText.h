#pragma once
// Markup of label texts. Understood tags:
//   <sprite name="coin_outline">   an inline picture from the sprite library
//   <color=#RRGGBB> ... </color>   (or #RRGGBBAA) colours the enclosed text; nests
// Anything else that looks like a tag, and any malformed tag, stays literal text, so a
// player name such as "<3" is shown as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

struct RichSpan {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;      // UTF-8 text, or the sprite name
    Color color;           // multiplies the label colour
    bool operator==(const RichSpan&) const = default;
};

class RichText {
public:
    // Replaces `out` with the spans of `markup`. Adjacent text of one colour is one span.
    static void Parse(std::string_view markup, std::vector<RichSpan>& out);
    // The text with every understood tag removed (sprites dropped).
    static std::string StripTags(std::string_view markup);

private:
    static bool ParseTag(std::string_view tag, std::vector<Color>& colors, std::vector<RichSpan>& out);
    static void AddText(std::string_view text, const Color& color, std::vector<RichSpan>& out, std::size_t& used);
    static void AddSpan(RichSpan::Kind kind, std::string_view text, const Color& color, std::vector<RichSpan>& out,
                        std::size_t& used);
};

}  // namespace blob
