/*
 * Turns the owning blob's text into textured quads in world space. BuildGeometry compares that
 * text with the cached copy, has Shape lay it out again if they differ, then scales the result by
 * the blob's radius. Glyph positions are cached in ems, so a growing or shrinking blob needs no
 * new layout.
 */
#include "game/blobs/BlobLabel.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/text/FontFace.h"
#include "engine/ui/UiResources.h"
#include "game/blobs/BlobComputer.h"

using namespace blob;

BlobLabel::BlobLabel() { SetSharedMaterial(SharedLabelMaterial()); }

const MaterialRef& BlobLabel::SharedLabelMaterial() {
    static const MaterialRef m = [] {
        auto mat = std::make_shared<Material>("Sprite", "Blob label");
        mat->SetRenderQueue(3100);  // over the bodies, their fur and the droplets
        return mat;
    }();
    return m;
}

void BlobLabel::OnCreate() { owner = GetComponentInParent<BlobComputer>(); }

// Labels are digits and a short suffix: one run of the primary face, shaped again only
// when the text changes.
void BlobLabel::Shape(const std::string& text) const {
    shapedText = text;
    glyphs.clear();
    widthEms = 0;
    scratch.clear();
    // Each byte becomes one code point, so a multi-byte character would be split; unsigned char
    // keeps bytes above 127 from being sign-extended.
    for (unsigned char c : text) scratch.push_back(char32_t(c));
    Font& font = UiResources::Get().DefaultFont();
    if (font.FaceCount() == 0 || scratch.empty()) return;
    static thread_local std::vector<ShapedGlyph> shaped;
    shaped.clear();
    font.Primary().Shape(scratch.data(), scratch.size(), shaped);
    float pen = 0;
    for (const ShapedGlyph& g : shaped) {
        glyphs.push_back({pen + g.offsetX, g.glyph, 0});
        pen += g.advance;
    }
    widthEms = pen;
}

void BlobLabel::BuildGeometry(DynamicGeometry& out, const Camera&) const {
    if (!owner) return;
    if (owner->LabelText() != shapedText) Shape(owner->LabelText());
    if (glyphs.empty()) return;
    Font& font = UiResources::Get().DefaultFont();
    // A blob's radius starts at 0, and the floor keeps the text from collapsing to nothing.
    const float radius = std::max(owner->Radius(), 0.1f);
    // Ems to world units: digits (about 0.7 em tall) at heightInRadii radii, narrower
    // when a long number would not fit.
    float em = radius * heightInRadii / 0.7f;
    // At radius 1, em starts near 0.886; text 2 ems wide would span 1.77, over the 1.45 limit, so
    // em drops to 0.725.
    if (widthEms * em > radius * maxWidthInRadii) em = radius * maxWidthInRadii / widthEms;
    const float px = em / float(PIXEL_SIZE);  // world units per glyph pixel
    const Vector3 centre = GetNode().Position();
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    // Half the text width to the left, and half the 0.7 em digit height down, puts the middle of
    // the digits on the node.
    const Vector3 origin = centre - right * (widthEms * em * 0.5f) - up * (0.35f * em);
    const float inv = 1.0f / float(font.Atlas().PageSize());
    const Color ink = Color::White(), rim = Color(0.08f, 0.06f, 0.1f, 0.85f);
    // Every rim quad is added before the first ink quad, so one glyph's rim does not cover its
    // neighbour's ink.
    for (int pass = 0; pass < 2; ++pass) {
        const float outline = pass == 0 ? OUTLINE_PIXELS : 0.0f;
        for (const Glyph& g : glyphs) {
            const GlyphEntry& e = font.Glyph(g.face, g.glyph, PIXEL_SIZE, outline);
            if (!e.region.Valid()) continue;
            const Vector3 topLeft = origin + right * (g.x * em + float(e.left) * px) + up * (float(e.top) * px);
            const Vector3 w = right * (float(e.region.width) * px), h = up * (float(e.region.height) * px);
            const Vector3 corners[4] = {topLeft - h, topLeft - h + w, topLeft + w, topLeft};
            const Vector4 uv{float(e.region.x) * inv, float(e.region.y) * inv, float(e.region.x + e.region.width) * inv,
                             float(e.region.y + e.region.height) * inv};
            out.AddQuad(corners, uv, pass == 0 ? rim : ink, UiResources::Get().PageTexture(e.region.page));
        }
    }
}
