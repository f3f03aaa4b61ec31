#pragma once
// A picture cut from a texture: the region (texture coordinates, v = 0 at the top), its
// size in world units, and the pivot the sprite turns and scales around.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace blob {

struct Sprite {
    std::string name;
    TextureRef texture;             // null: plain white
    Vector4 uv{0, 0, 1, 1};         // u0, v0 (top-left), u1, v1 (bottom-right)
    Vector2 size{1, 1};             // world units
    Vector2 pivot{0.5f, 0.5f};      // 0..1 across the size, (0, 0) bottom-left

    // The whole texture, `pixelsPerUnit` texels per world unit.
    static std::shared_ptr<Sprite> FromTexture(TextureRef texture, float pixelsPerUnit = 100.0f, std::string name = {});
};

using SpriteRef = std::shared_ptr<Sprite>;

inline std::shared_ptr<Sprite> Sprite::FromTexture(TextureRef texture, float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    if (texture && pixelsPerUnit > 0) s->size = {texture->Width() / pixelsPerUnit, texture->Height() / pixelsPerUnit};
    s->texture = std::move(texture);
    return s;
}

}  // namespace blob
