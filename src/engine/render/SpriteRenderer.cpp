/*
 * Turns a sprite into one world-space quad for the dynamic batch, coloured by the product of the
 * renderer's colour and its material's "_Color".
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/DynamicGeometry.h"

namespace blob {

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultMaterial()); }

const MaterialRef& SpriteRenderer::DefaultMaterial() {
    static MaterialRef m = [] {
        auto mat = std::make_shared<Material>("Sprite", "Sprite Default");
        mat->SetRenderQueue(3000);
        return mat;
    }();
    return m;
}

void SpriteRenderer::BuildGeometry(DynamicGeometry& out, const Camera&) const {
    if (!sprite) return;
    const Matrix4& m = GetNode().LocalToWorld();
    // Places the pivot at the node's origin: size (2, 1) with pivot (0.5, 0.5) gives lo (-1, -0.5)
    // and hi (1, 0.5).
    const Vector2 lo = -sprite->pivot * sprite->size, hi = lo + sprite->size;
    const Vector3 corners[4] = {Vector3(m * Vector4(lo.x, lo.y, 0, 1)), Vector3(m * Vector4(hi.x, lo.y, 0, 1)),
                                Vector3(m * Vector4(hi.x, hi.y, 0, 1)), Vector3(m * Vector4(lo.x, hi.y, 0, 1))};
    Vector4 uv = sprite->uv;
    // Swapping coordinates mirrors the picture while the quad stays put: u from 0 to 1 becomes 1
    // to 0.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    const Material* mat = ActiveMaterial();
    const Color tint = mat ? mat->GetColor("_Color") : Color::White();
    out.AddQuad(corners, uv, {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}, sprite->texture.get());
}

}  // namespace blob
