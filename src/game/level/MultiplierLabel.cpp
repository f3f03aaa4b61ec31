/*
 * Draws a short text as textured quads in world space. SetText stores the string and nothing more;
 * BuildGeometry notices that it differs from shapedText, calls Shape for glyph positions in ems,
 * then scales them to world units. The mutable members are that cache, filled from const methods.
 */
#include "game/level/MultiplierLabel.h"

#include "engine/core/Node.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/text/FontFace.h"
#include "engine/ui/UiResources.h"

using namespace blob;

MultiplierLabel::MultiplierLabel() {
    static const MaterialRef material = [] {
        auto m = std::make_shared<Material>("Sprite", "Gate label");
        m->SetRenderQueue(3100);  // over the gate's bar
        return m;
    }();
    SetSharedMaterial(material);
}

// "x2" .. "x5": one run of the primary face, shaped again only when the text changes.
void MultiplierLabel::Shape() const {
    // Recorded before the early return, so a text that yields no glyphs is not shaped again on
    // each build.
    shapedText = text;
    glyphs.clear();
    widthEms = 0;
    Font& font = UiResources::Get().DefaultFont();
    if (font.FaceCount() == 0 || text.empty()) return;
    // One byte becomes one codepoint, so the text has to be ASCII.
    std::vector<char32_t> codepoints(text.begin(), text.end());
    std::vector<ShapedGlyph> shaped;
    font.Primary().Shape(codepoints.data(), codepoints.size(), shaped);
    float pen = 0;
    for (const ShapedGlyph& g : shaped) {
        glyphs.push_back({pen + g.offsetX, g.glyph});
        pen += g.advance;
    }
    widthEms = pen;
}

void MultiplierLabel::BuildGeometry(DynamicGeometry& out, const Camera&) const {
    if (text != shapedText) Shape();
    if (glyphs.empty()) return;
    Font& font = UiResources::Get().DefaultFont();
    const Vector3 scale = GetNode().LossyScale();
    const float em = height * scale.y / 0.7f;  // digits are about 0.7 em tall
    if (em <= 0) return;
    // For height 0.7 at world scale 1 an em is 1 unit and a glyph pixel 1/64 of it.
    const float px = em / float(PIXEL_SIZE);
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    // Half the run to the left and half a digit's height down, which centres the text on the node.
    const Vector3 origin = GetNode().Position() - right * (widthEms * em * 0.5f) - up * (0.35f * em);
    const float inv = 1.0f / float(font.Atlas().PageSize());
    const Color rim(0.08f, 0.06f, 0.1f, 0.85f);
    // All rims are emitted before the first white glyph, so no rim covers a neighbour's fill.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Glyph& g : glyphs) {
            const GlyphEntry& e = font.Glyph(0, g.glyph, PIXEL_SIZE, pass == 0 ? OUTLINE_PIXELS : 0.0f);
            if (!e.region.Valid()) continue;
            const Vector3 topLeft = origin + right * (g.x * em + float(e.left) * px) + up * (float(e.top) * px);
            const Vector3 w = right * (float(e.region.width) * px), h = up * (float(e.region.height) * px);
            // Bottom left, bottom right, top right, top left.
            const Vector3 corners[4] = {topLeft - h, topLeft - h + w, topLeft + w, topLeft};
            const Vector4 uv{float(e.region.x) * inv, float(e.region.y) * inv, float(e.region.x + e.region.width) * inv,
                             float(e.region.y + e.region.height) * inv};
            out.AddQuad(corners, uv, pass == 0 ? rim : Color::White(), UiResources::Get().PageTexture(e.region.page));
        }
    }
}
