#pragma once
// Draws a sprite as a quad in its node's xy plane, tinted by `color`. Sprites are drawn
// with the dynamic batch: any number of sprites sharing a material cost one draw call.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace blob {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    Kind GetKind() const override { return Kind::Dynamic; }
    const SpriteRef& GetSprite() const { return sprite; }
    void SetSprite(SpriteRef s) { sprite = std::move(s); }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool f) { flipX = f; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool f) { flipY = f; }

    void BuildGeometry(DynamicGeometry& out, const Camera& camera) const override;
    // The material every sprite starts with: shader "Sprite", transparent queue 3000.
    static const MaterialRef& DefaultMaterial();

private:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false, flipY = false;
};

}  // namespace blob
