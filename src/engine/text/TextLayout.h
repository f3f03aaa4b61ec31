#pragma once
// Lays a label's text out in a box: rich-text spans, per-face runs shaped by HarfBuzz,
// greedy line wrapping at spaces and between ideographs, horizontal and vertical
// alignment. Units are the label's own (canvas units); font size is in the same units.
// The result is kept in buffers that are reused by the next Build, so relaying out an
// unchanged label costs no allocation.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace blob {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextSettings {
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;  // multiple of the face's line height
};

struct LaidGlyph {
    std::uint8_t face = 0;
    std::uint32_t glyph = 0;
    Vector2 pen;        // baseline origin, box-local (origin bottom-left, y up)
    Color color;
};

struct LaidSprite {
    std::string_view name;  // points into the layout's own span list
    Vector2 min, max;       // box-local rectangle
};

// Aspect ratio (width / height) of a named sprite; false when it is unknown.
using SpriteAspectFn = std::function<bool(std::string_view name, float& aspect)>;

class TextLayout {
public:
    // Lays `text` out in a box of `boxSize`; wrapping uses the box width.
    void Build(Font& font, std::string_view text, const TextSettings& settings, Vector2 boxSize,
               const SpriteAspectFn& sprites = {});

    const std::vector<LaidGlyph>& Glyphs() const { return m_glyphs; }
    const std::vector<LaidSprite>& Sprites() const { return m_sprites; }
    Vector2 Size() const { return m_size; }  // width of the longest line, height of all lines
    int LineCount() const { return m_lineCount; }
    Vector2 BoxSize() const { return m_box; }

private:
    struct Token {
        enum class Kind { Word, Space, Break, Sprite } kind = Kind::Word;
        std::uint32_t first = 0, count = 0;  // glyph range in m_shaped
        float width = 0;
        std::uint32_t sprite = 0;            // index into m_spans
        Color color;
    };
    struct ShapedItem {
        std::uint8_t face;
        std::uint32_t glyph;
        float x, offsetY;  // x from the token's start
    };
    struct Line {
        std::uint32_t firstToken = 0, endToken = 0;
        float width = 0;
    };

    void Tokenize(Font& font, const SpriteAspectFn& sprites);
    void AddTextTokens(Font& font, const RichSpan& span);
    void ShapeToken(Font& font, const char32_t* cps, std::size_t n, Token& t);
    void BreakLines(float maxWidth, bool wrap);
    void Place(const Font& font, const TextSettings& s);

    float m_fontSize = 0;  // of the current build
    std::vector<RichSpan> m_spans;
    std::vector<char32_t> m_cps;
    std::vector<ShapedGlyph> m_shapeOut;
    std::vector<ShapedItem> m_shaped;
    std::vector<Token> m_tokens;
    std::vector<Line> m_lines;
    std::vector<LaidGlyph> m_glyphs;
    std::vector<LaidSprite> m_sprites;
    Vector2 m_size{0, 0}, m_box{0, 0};
    int m_lineCount = 0;
};

}  // namespace blob
