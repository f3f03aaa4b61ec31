/*
 * Draws an image as one quad, a nine-slice grid, a cropped quad or a triangle fan. Populate
 * applies the inherited alpha, then picks the drawing method from the image type, the fill method
 * and whether the sprite has a border. The methods work in canvas units; conversion to screen
 * pixels comes last, in AddSpriteQuad or, for the fan, in DrawRadial itself.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/UiSprite.h"
#include "engine/ui/UiResources.h"

namespace blob {

void Image::SetSprite(std::string_view name) { sprite = UiResources::Get().Sprites().Get(name); }

void Image::Populate(UiDrawContext& ctx, const UiFrame& frame, float alpha) {
    const Color c = Tinted(alpha);
    if (c.a <= 0) return;
    const Vector2 a = frame.CanvasMin(), b = frame.CanvasMax();
    switch (type) {
        case ImageType::Simple: DrawSimple(ctx, a, b, c); break;
        // The fallback to DrawSimple also covers a null sprite, which DrawSliced would
        // dereference.
        case ImageType::Sliced: sprite && sprite->HasBorder() ? DrawSliced(ctx, a, b, c) : DrawSimple(ctx, a, b, c); break;
        case ImageType::Filled: fillMethod == FillMethod::Radial360 ? DrawRadial(ctx, a, b, c) : DrawFilled(ctx, a, b, c); break;
    }
}

void Image::DrawSimple(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const {
    if (preserveAspect && sprite) {
        const Vector2 size = b - a, centre = (a + b) * 0.5f;
        Vector2 fit = size;
        // The sprite fits inside the rectangle, centred: a square sprite in a 200 x 100 rectangle
        // is drawn 100 x 100.
        if (size.x / size.y > sprite->Aspect()) fit.x = size.y * sprite->Aspect();
        else fit.y = size.x / sprite->Aspect();
        a = centre - fit * 0.5f;
        b = centre + fit * 0.5f;
    }
    ctx.AddSpriteQuad(sprite, a, b, {0, 0, 1, 1}, c);
}

void Image::DrawSliced(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const {
    const Vector4 border = sprite->border;
    Vector2 lo{border.x * borderScale, border.y * borderScale}, hi{border.z * borderScale, border.w * borderScale};
    // Borders wider than the rectangle shrink together so corners never overlap.
    const Vector2 size = b - a;
    // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving no middle
    // column.
    const float sx = lo.x + hi.x > size.x ? size.x / (lo.x + hi.x) : 1.0f;
    const float sy = lo.y + hi.y > size.y ? size.y / (lo.y + hi.y) : 1.0f;
    lo *= Vector2(sx, sy);
    hi *= Vector2(sx, sy);
    const std::array<float, 4> xs{a.x, a.x + lo.x, b.x - hi.x, b.x}, ys{a.y, a.y + lo.y, b.y - hi.y, b.y};
    // Texture cuts use the unscaled border, so a shrunken border still shows its whole part of the
    // sprite.
    const std::array<float, 4> us{0, border.x / sprite->size.x, 1 - border.z / sprite->size.x, 1};
    const std::array<float, 4> vs{0, border.y / sprite->size.y, 1 - border.w / sprite->size.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips cells without area, such as a zero border or a middle squeezed out by the
            // shrinking above.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            ctx.AddSpriteQuad(sprite, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]}, c);
        }
}

void Image::DrawFilled(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const {
    if (fillAmount <= 0) return;
    Vector4 uv{0, 0, 1, 1};
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float length = b[axis] - a[axis];
    if (fillOrigin == 0) {
        b[axis] = a[axis] + length * fillAmount;
        uv[axis + 2] = fillAmount;
    } else {
        // Filling from the far end moves the near edge and its uv together, so the picture is
        // cropped, not squashed: 0.25 of a rectangle from 0 to 200 draws 150 to 200 with uv 0.75
        // to 1.
        a[axis] = b[axis] - length * fillAmount;
        uv[axis] = 1 - fillAmount;
    }
    ctx.AddSpriteQuad(sprite, a, b, uv, c);
}

// A clockwise sweep from twelve o'clock: a fan from the centre along the rectangle's edge,
// through every corner the sweep passes.
void Image::DrawRadial(UiDrawContext& ctx, Vector2 a, Vector2 b, const Color& c) const {
    if (fillAmount <= 0) return;
    const Vector2 centre = (a + b) * 0.5f, half = (b - a) * 0.5f;
    auto edgePoint = [&](float angle) {
        // Sine gives x and cosine gives y, so angle 0 points up and growing angles turn clockwise.
        const Vector2 d{std::sin(angle), std::cos(angle)};
        // The distance to each side along d; the nearer one is the edge hit. A direction almost
        // parallel to a side gets a huge distance instead of a division by zero.
        const float sx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float sy = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(sx, sy);
    };
    const float end = fillAmount * 2 * PI;
    const float corner = std::atan2(half.x, half.y);  // angle of the top-right corner
    // At most 7 entries are used: the centre, the start, four corners and the end.
    std::array<Vector2, 8> pts{};
    std::array<Vector2, 8> uvs{};
    int n = 0;
    pts[n++] = centre;
    pts[n++] = edgePoint(0);
    // Corners in clockwise order. A square filled to 0.5 ends at 180 degrees, so it takes those at
    // 45 and 135 and makes a fan of 5 points.
    for (float ca : {corner, PI - corner, PI + corner, 2 * PI - corner})
        if (ca < end) pts[n++] = edgePoint(ca);
    pts[n++] = edgePoint(end);
    const int pageSize = ctx.resources.Atlas().PageSize();
    for (int i = 0; i < n; ++i) {
        // Must come before the ToScreen call below, because a and b are in canvas units.
        const Vector2 t = (pts[i] - a) / (b - a);
        uvs[i] = sprite ? UiDrawContext::SpriteUv(sprite, t, pageSize) : Vector2(0);
        pts[i] = ctx.ToScreen(pts[i]);
    }
    if (!sprite) {
        const AtlasRegion& w = ctx.resources.Atlas().White();
        uvs.fill({(float(w.x) + 2) / float(pageSize), (float(w.y) + 2) / float(pageSize)});
    }
    const int page = sprite ? sprite->region.page : ctx.resources.Atlas().White().page;
    ctx.list.AddFan(pts.data(), uvs.data(), n, PackColor(c), page);
}

}  // namespace blob
