#pragma once
// A polyline of world (or node-local) points drawn as a flat ribbon facing the camera,
// with a width and colour that run from start to end. The launcher's aim line is one.
// With a texture in tile mode (repeat wrap), the texture repeats every `tileLength` units.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace blob {

class LineRenderer : public Renderer {
public:
    LineRenderer();
    Kind GetKind() const override { return Kind::Dynamic; }

    void SetPositions(const Vector3* points, std::size_t count);  // reuses its buffer
    void SetPosition(std::size_t index, const Vector3& p);
    std::size_t PositionCount() const { return positions.size(); }
    void SetPositionCount(std::size_t n) { positions.resize(n); }
    const Vector3& GetPosition(std::size_t i) const { return positions[i]; }

    float StartWidth() const { return startWidth; }
    void SetStartWidth(float w) { startWidth = w; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float w) { endWidth = w; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& c) { startColor = c; }
    const Color& EndColor() const { return endColor; }
    void SetEndColor(const Color& c) { endColor = c; }
    void SetColor(const Color& c) { startColor = endColor = c; }
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool on) { useWorldSpace = on; }
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }
    const TextureRef& GetTexture() const { return texture; }
    void SetTexture(TextureRef t) { texture = std::move(t); }
    float TileLength() const { return tileLength; }  // 0: stretch the texture once
    void SetTileLength(float l) { tileLength = l; }

    void BuildGeometry(DynamicGeometry& out, const Camera& camera) const override;
    static const MaterialRef& DefaultMaterial();

private:
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    TextureRef texture;
    float tileLength = 0;
};

}  // namespace blob
