#pragma once
// Draws a coloured rim of `width` pixels around the mesh (or skinned mesh) renderer on
// the same node, whichever of the two was added first. Width 0 or a disabled component
// draws nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {

class Renderer;

class Outline : public Component {
public:
    ~Outline() override;
    const Color& OutlineColor() const { return outlineColor; }
    void SetOutlineColor(const Color& c) { outlineColor = c; }
    float OutlineWidth() const { return outlineWidth; }
    void SetOutlineWidth(float pixels) { outlineWidth = pixels < 0 ? 0 : pixels; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    Color outlineColor = Color::Black();
    float outlineWidth = 1;
    Renderer* m_target = nullptr;
};

}  // namespace blob
