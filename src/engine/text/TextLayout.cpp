/*
 * Turns a string into glyphs and sprite rectangles placed in a box. Build runs the stages in a
 * fixed order, because each one reads the buffers the previous one filled: markup becomes spans,
 * spans become tokens of known width, tokens are grouped into lines, and Place gives the lines
 * coordinates. Tokens refer to m_shaped and m_spans by index, so those lists must stay unchanged
 * until Place has run. Shaping works in ems, and widths are multiplied by m_fontSize as they are
 * stored.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace blob {

namespace {
constexpr float SPRITE_HEIGHT = 1.05f;   // ems: a picture as tall as a capital with its descender
constexpr float SPRITE_CENTRE = 0.33f;   // ems above the baseline, about half the cap height
constexpr float SPRITE_MARGIN = 0.06f;   // ems of air on each side
}  // namespace

// The results are emptied before the face check, so a font without faces gives no glyphs, zero
// lines and zero size instead of the previous layout. Place needs that check too, since it reads
// the primary face.
void TextLayout::Build(Font& font, std::string_view text, const TextSettings& s, Vector2 boxSize,
                       const SpriteAspectFn& sprites) {
    m_fontSize = s.fontSize;
    m_box = boxSize;
    m_glyphs.clear();
    m_sprites.clear();
    m_tokens.clear();
    m_shaped.clear();
    m_lines.clear();
    m_size = {0, 0};
    m_lineCount = 0;
    if (font.FaceCount() == 0) return;
    if (s.richText) {
        RichText::Parse(text, m_spans);
    } else {
        m_spans.resize(1);
        m_spans[0].kind = RichSpan::Kind::Text;
        m_spans[0].text.assign(text);  // keeps its storage from the last layout
        m_spans[0].color = Color::White();
    }
    Tokenize(font, sprites);
    BreakLines(boxSize.x, s.wrap);
    Place(font, s);
}

void TextLayout::Tokenize(Font& font, const SpriteAspectFn& sprites) {
    for (std::uint32_t i = 0; i < m_spans.size(); ++i) {
        const RichSpan& span = m_spans[i];
        if (span.kind == RichSpan::Kind::Text) {
            AddTextTokens(font, span);
            continue;
        }
        float aspect = 1.0f;
        // An unknown sprite, or a missing callback, is laid out as a square. The aspect is set
        // again because the callback may have written to it before returning false.
        if (sprites && !sprites(span.text, aspect)) aspect = 1.0f;
        Token t;
        t.kind = Token::Kind::Sprite;
        t.sprite = i;
        t.color = span.color;
        // At font size 48 a square picture takes (1.05 + 0.12) * 48 = 56.16 units, margins
        // included.
        t.width = (aspect * SPRITE_HEIGHT + 2 * SPRITE_MARGIN) * m_fontSize;
        m_tokens.push_back(t);
    }
}

// Cuts a span where a line may break: each space and each ideograph is a token of its own, and
// other characters are collected into words. "ab cd" gives a word, a space and a word, while two
// ideographs in a row give two words.
void TextLayout::AddTextTokens(Font& font, const RichSpan& span) {
    m_cps.clear();
    Utf8::Decode(span.text, m_cps);
    std::size_t i = 0;
    while (i < m_cps.size()) {
        const char32_t cp = m_cps[i];
        Token t;
        t.color = span.color;
        std::size_t end = i + 1;
        if (cp == '\n') {
            t.kind = Token::Kind::Break;
            m_tokens.push_back(t);
            i = end;
            continue;
        }
        // Dropped without a token, so "\r\n" makes one line break.
        if (cp == '\r') { ++i; continue; }
        // Must be tested before IsIdeographic, whose range also contains the ideographic space
        // U+3000.
        if (Utf8::IsSpace(cp)) {
            t.kind = Token::Kind::Space;
        } else if (!Utf8::IsIdeographic(cp)) {
            while (end < m_cps.size() && m_cps[end] != '\n' && m_cps[end] != '\r' && !Utf8::IsSpace(m_cps[end]) &&
                   !Utf8::IsIdeographic(m_cps[end]))
                ++end;
        }
        ShapeToken(font, &m_cps[i], end - i, t);
        m_tokens.push_back(t);
        i = end;
    }
}

// Splits the token into runs of one face each and shapes them one after the other.
void TextLayout::ShapeToken(Font& font, const char32_t* cps, std::size_t n, Token& t) {
    t.first = static_cast<std::uint32_t>(m_shaped.size());
    float x = 0;
    std::size_t runStart = 0;
    while (runStart < n) {
        const std::uint8_t face = font.FaceFor(cps[runStart]);
        std::size_t runEnd = runStart + 1;
        while (runEnd < n && font.FaceFor(cps[runEnd]) == face) ++runEnd;
        m_shapeOut.clear();
        font.Face(face).Shape(cps + runStart, runEnd - runStart, m_shapeOut);
        for (const ShapedGlyph& g : m_shapeOut) {
            // Positions are relative to the token's start, so Place can move the whole token by
            // adding the pen. x carries on across runs, which joins the pieces from different
            // faces.
            m_shaped.push_back({face, g.glyph, (x + g.offsetX) * m_fontSize, g.offsetY * m_fontSize});
            x += g.advance;
        }
        runStart = runEnd;
    }
    t.count = static_cast<std::uint32_t>(m_shaped.size()) - t.first;
    t.width = x * m_fontSize;
}

// Greedy: a token that would pass the edge starts the next line. With a width of 100 and tokens of
// 60, a space of 10 and 50, the pen is at 70 and 70 + 50 does not fit, so the first line closes
// with width 60. The space stays in that line's range but not in its width, which keeps trailing
// spaces out of the alignment.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    Line line;
    float x = 0;        // pen at the end of the last token
    float content = 0;  // end of the last token that is not a space
    auto close = [&](std::uint32_t end) {
        line.endToken = end;
        line.width = content;
        m_lines.push_back(line);
        line = Line{end, end, 0};
        x = content = 0;
    };
    for (std::uint32_t i = 0; i < m_tokens.size(); ++i) {
        const Token& t = m_tokens[i];
        if (t.kind == Token::Kind::Break) {
            close(i);
            // Steps over the break token, so it belongs to neither line.
            line.firstToken = line.endToken = i + 1;
            continue;
        }
        const bool hasContent = content > 0;
        // Without content the token stays, however wide, so an oversized word overflows its line
        // instead of leaving an empty one above it. The 0.01 keeps a rounding error from wrapping
        // text that exactly fills the box.
        if (wrap && t.kind != Token::Kind::Space && hasContent && x + t.width > maxWidth + 0.01f) close(i);
        x += t.width;
        if (t.kind != Token::Kind::Space) content = x;
    }
    // Runs even with no tokens left, so empty text still has one line and "a\n" has two.
    close(static_cast<std::uint32_t>(m_tokens.size()));
}

// y points up, so `top` is the upper edge of the text block and lines go down from it. In a box
// 100 high, a block of 60 gets top 100, 80 or 60 for Top, Middle and Bottom. Line spacing changes
// only the distance between baselines, so a single line is unaffected by it.
void TextLayout::Place(const Font& font, const TextSettings& s) {
    const FontFace& primary = font.Primary();
    const float ascent = primary.Ascender() * m_fontSize;
    const float descent = -primary.Descender() * m_fontSize;
    const float lineHeight = primary.LineHeight() * m_fontSize * s.lineSpacing;
    m_lineCount = static_cast<int>(m_lines.size());
    const float height = ascent + descent + float(m_lineCount - 1) * lineHeight;
    float top = m_box.y;
    if (s.verticalAlign == TextVerticalAlign::Middle) top = (m_box.y + height) * 0.5f;
    else if (s.verticalAlign == TextVerticalAlign::Bottom) top = height;

    for (int li = 0; li < m_lineCount; ++li) {
        const Line& line = m_lines[li];
        m_size.x = std::max(m_size.x, line.width);
        // Negative when the line is wider than the box: a centred line of 120 in a box of 100
        // starts at -10 and sticks out equally on both sides.
        float x = 0;
        if (s.align == TextAlign::Center) x = (m_box.x - line.width) * 0.5f;
        else if (s.align == TextAlign::Right) x = m_box.x - line.width;
        const float baseline = top - ascent - float(li) * lineHeight;
        for (std::uint32_t ti = line.firstToken; ti < line.endToken; ++ti) {
            const Token& t = m_tokens[ti];
            if (t.kind == Token::Kind::Sprite) {
                const float h = SPRITE_HEIGHT * m_fontSize, margin = SPRITE_MARGIN * m_fontSize;
                const float cy = baseline + SPRITE_CENTRE * m_fontSize;
                // The name is a view into m_spans and is good only until the next Build. At size
                // 48 the picture reaches from 9.36 below the baseline to 41.04 above it.
                m_sprites.push_back({m_spans[t.sprite].text, {x + margin, cy - h * 0.5f}, {x + t.width - margin, cy + h * 0.5f}});
            } else if (t.kind == Token::Kind::Word) {
                for (std::uint32_t g = t.first; g < t.first + t.count; ++g) {
                    const ShapedItem& item = m_shaped[g];
                    m_glyphs.push_back({item.face, item.glyph, {x + item.x, baseline + item.offsetY}, t.color});
                }
            }
            // Spaces draw nothing but still move the pen.
            x += t.width;
        }
    }
    m_size.y = m_lineCount > 0 ? height : 0;
}

}  // namespace blob
