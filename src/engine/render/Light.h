#pragma once
// The scene's directional light: it shines along its node's forward. The renderer uses the
// first enabled one; ambient light and fog are in RenderSettings.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {

class Light : public Component {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float Intensity() const { return intensity; }
    void SetIntensity(float i) { intensity = i; }
    Vector3 Direction() const;  // world direction the light travels

    static Light* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1;
};

}  // namespace blob
