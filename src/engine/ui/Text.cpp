/*
 * Lays out text for a box and draws it as textured quads. Populate refreshes the layout when the
 * text or box has changed, then draws the outline, the glyphs and the inline sprites, in that
 * order. Glyph entries looked up in the font are cached separately for outline and fill, and each
 * new layout invalidates both caches because their entries match the laid glyphs by position.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/Font.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiResources.h"

namespace blob {

namespace {

SpriteAspectFn LibraryAspects() {
    return [](std::string_view name, float& aspect) {
        // Get logs an unknown name once; returning false tells the layout that there is no such
        // sprite.
        const UiSprite* s = UiResources::Get().Sprites().Get(name);
        if (s) aspect = s->Aspect();
        return s != nullptr;
    };
}

}  // namespace

void Text::SetText(std::string_view t) {
    if (t == text) return;
    text.assign(t);
    dirty = true;
}

Font& Text::GetFont() const { return font ? *font : UiResources::Get().DefaultFont(); }

void Text::Relayout(Vector2 box) {
    if (!dirty && box == laidBox) return;
    layout.Build(GetFont(), text, settings, box, LibraryAspects());
    laidBox = box;
    dirty = false;
    for (GlyphCache& c : glyphCache) c.valid = false;
}

const TextLayout& Text::Layout() {
    const auto* rt = GetComponent<RectTransform>();
    // Without a rectangle the last box is reused, so only a text change causes a new layout.
    Relayout(rt ? rt->CanvasFrame().Size() : laidBox);
    return layout;
}

Vector2 Text::PreferredSize() {
    // Measures in a temporary layout with wrapping off, leaving the one used for drawing
    // untouched.
    TextLayout measure;
    TextSettings s = settings;
    s.wrap = false;
    measure.Build(GetFont(), text, s, {0, 0}, LibraryAspects());
    return measure.Size();
}

void Text::Populate(UiDrawContext& ctx, const UiFrame& frame, float alpha) {
    const Color tint = Tinted(alpha);
    if (tint.a <= 0 || text.empty()) return;
    Relayout(frame.Size());
    // The outline goes first so that the fill covers its inner part, and its alpha is multiplied
    // by the tint's so both fade together.
    if (outlineWidth > 0) DrawGlyphs(ctx, frame, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint.a}, true);
    DrawGlyphs(ctx, frame, tint, false);
    DrawSprites(ctx, frame, tint.a);
}

void Text::DrawGlyphs(UiDrawContext& ctx, const UiFrame& frame, const Color& tint, bool outline) {
    Font& f = GetFont();
    // Glyphs are rasterised for the canvas scale; a scaled widget stretches them.
    const int pixelSize = static_cast<int>(std::lround(settings.fontSize * ctx.pixelScale));
    const float outlinePx = outline ? outlineWidth * ctx.pixelScale : 0.0f;
    const float toLocal = 1.0f / ctx.pixelScale;
    // Snapping is limited to unscaled text, since rounding each pen position during a scale
    // animation would make the letters jitter.
    const bool snap = std::abs(frame.scale.x - 1) < 1e-3f && std::abs(frame.scale.y - 1) < 1e-3f;
    const float inv = 1.0f / float(f.Atlas().PageSize());
    // The font keeps its entries in place (a node map), so pointers to them stay good.
    GlyphCache& cache = glyphCache[outline ? 1 : 0];
    // Font, pixel size and outline width all choose the entry, so a change in any of them needs
    // fresh lookups even when the layout is the same.
    if (!cache.valid || cache.font != &f || cache.pixelSize != pixelSize || cache.outlinePx != outlinePx) {
        cache.entries.clear();
        for (const LaidGlyph& g : layout.Glyphs()) cache.entries.push_back(&f.Glyph(g.face, g.glyph, pixelSize, outlinePx));
        cache.font = &f;
        cache.pixelSize = pixelSize;
        cache.outlinePx = outlinePx;
        cache.valid = true;
    }
    std::size_t index = 0;
    for (const LaidGlyph& g : layout.Glyphs()) {
        const GlyphEntry& e = *cache.entries[index++];
        if (!e.region.Valid()) continue;
        Vector2 pen = frame.ToCanvas(frame.min + g.pen);
        // At a pixel scale of 2, a pen at 10.3 becomes 20.6 pixels, rounds to 21 and returns as
        // 10.5.
        if (snap) pen = glm::round(pen * ctx.pixelScale) * toLocal;  // whole pixels keep small text crisp
        const Vector2 topLeft = pen + Vector2(float(e.left), float(e.top)) * toLocal * frame.scale;
        const Vector2 size = Vector2(float(e.region.width), float(e.region.height)) * toLocal * frame.scale;
        const Vector4 uv{float(e.region.x) * inv, float(e.region.y) * inv, float(e.region.x + e.region.width) * inv,
                         float(e.region.y + e.region.height) * inv};
        // Colours set on single glyphs affect the fill only; the outline keeps one colour
        // throughout.
        const Color c = outline ? tint : Color{tint.r * g.color.r, tint.g * g.color.g, tint.b * g.color.b, tint.a * g.color.a};
        // Canvas y points up, so the quad's lower corner is the top minus the height.
        ctx.list.AddQuad(ctx.ToScreen({topLeft.x, topLeft.y - size.y}), ctx.ToScreen({topLeft.x + size.x, topLeft.y}), uv,
                         PackColor(c), e.region.page);
    }
}

void Text::DrawSprites(UiDrawContext& ctx, const UiFrame& frame, float alpha) {
    for (const LaidSprite& s : layout.Sprites()) {
        const UiSprite* sprite = ctx.resources.Sprites().Find(s.name);
        if (!sprite) continue;
        // Inline sprites keep their own colours and take only the text's alpha.
        ctx.AddSpriteQuad(sprite, frame.ToCanvas(frame.min + s.min), frame.ToCanvas(frame.min + s.max), {0, 0, 1, 1},
                          {1, 1, 1, alpha});
    }
}

}  // namespace blob
