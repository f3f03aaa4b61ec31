/*
 * Maps positions inside a sprite to atlas coordinates and appends screen-space quads, textured or
 * plain, to the draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiSprite.h"
#include "engine/ui/UiResources.h"

namespace blob {

// A 100 x 50 region at (10, 20) on a page of 1000 maps t = (0, 0), the bottom-left, to (0.01,
// 0.07).
Vector2 UiDrawContext::SpriteUv(const UiSprite* sprite, Vector2 t, int pageSize) {
    const AtlasRegion& r = sprite->region;
    const float inv = 1.0f / float(pageSize);
    // Atlas rows run top to bottom; sprite y runs up.
    return {(float(r.x) + t.x * float(r.width)) * inv, (float(r.y) + (1.0f - t.y) * float(r.height)) * inv};
}

void UiDrawContext::AddSpriteQuad(const UiSprite* sprite, Vector2 canvasMin, Vector2 canvasMax, Vector4 uv01, const Color& color) {
    const int pageSize = resources.Atlas().PageSize();
    Vector4 uv;
    int page = 0;
    if (sprite && sprite->region.Valid()) {
        const Vector2 a = SpriteUv(sprite, {uv01.x, uv01.y}, pageSize);  // bottom-left
        const Vector2 b = SpriteUv(sprite, {uv01.z, uv01.w}, pageSize);  // top-right
        // The top edge has the smaller v, so b.y comes before a.y.
        uv = {a.x, b.y, b.x, a.y};
        page = sprite->region.page;
    } else {
        const AtlasRegion& w = resources.Atlas().White();
        const float cu = (float(w.x) + float(w.width) * 0.5f) / float(pageSize);
        const float cv = (float(w.y) + float(w.height) * 0.5f) / float(pageSize);
        // A uv rectangle of zero size at the middle of the white region gives all corners the same
        // texel, so uv01 plays no part here.
        uv = {cu, cv, cu, cv};
        page = w.page;
    }
    list.AddQuad(ToScreen(canvasMin), ToScreen(canvasMax), uv, PackColor(color), page);
}

}  // namespace blob
