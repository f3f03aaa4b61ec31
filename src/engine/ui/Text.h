#pragma once
// A text label: the default font (or another), size in canvas units, colour, alignment,
// wrapping inside its rectangle, an optional outline, and rich text with inline sprites
// (see RichText). The layout is redone only when the text, a setting or the rectangle's
// size changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace blob {

class Font;
struct GlyphEntry;

class Text : public Graphic {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string_view t);
    // Room for texts up to `n` bytes, for a label whose text changes in play.
    void ReserveText(std::size_t n) { text.reserve(n); }
    float FontSize() const { return settings.fontSize; }
    void SetFontSize(float s) { settings.fontSize = s; dirty = true; }
    TextAlign Alignment() const { return settings.align; }
    void SetAlignment(TextAlign a) { settings.align = a; dirty = true; }
    TextVerticalAlign VerticalAlignment() const { return settings.verticalAlign; }
    void SetVerticalAlignment(TextVerticalAlign a) { settings.verticalAlign = a; dirty = true; }
    bool Wrap() const { return settings.wrap; }
    void SetWrap(bool w) { settings.wrap = w; dirty = true; }
    bool RichTextEnabled() const { return settings.richText; }
    void SetRichText(bool on) { settings.richText = on; dirty = true; }
    float LineSpacing() const { return settings.lineSpacing; }
    void SetLineSpacing(float s) { settings.lineSpacing = s; dirty = true; }
    const Color& OutlineColor() const { return outlineColor; }
    void SetOutlineColor(const Color& c) { outlineColor = c; }
    float OutlineWidth() const { return outlineWidth; }  // canvas units
    void SetOutlineWidth(float w) { outlineWidth = w; }
    Font& GetFont() const;
    void SetFont(Font* f) { font = f; dirty = true; }

    // The laid-out text for the label's current rectangle.
    const TextLayout& Layout();
    // Size the text takes on one line per paragraph (no wrapping).
    Vector2 PreferredSize();

    void Populate(UiDrawContext& ctx, const UiFrame& frame, float alpha) override;

private:
    void Relayout(Vector2 box);
    void DrawGlyphs(UiDrawContext& ctx, const UiFrame& frame, const Color& tint, bool outline);
    void DrawSprites(UiDrawContext& ctx, const UiFrame& frame, float alpha);

    std::string text;
    TextSettings settings;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;
    Font* font = nullptr;
    TextLayout layout;
    Vector2 laidBox{-1, -1};
    bool dirty = true;
    // The font's entries for the laid glyphs, fill and outline, kept while the layout,
    // the font, the pixel size and the outline width stay: a label is drawn every frame.
    struct GlyphCache {
        std::vector<const GlyphEntry*> entries;
        const Font* font = nullptr;
        int pixelSize = -1;
        float outlinePx = -1;
        bool valid = false;
    };
    GlyphCache glyphCache[2];
};

}  // namespace blob
