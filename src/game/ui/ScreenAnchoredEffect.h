#pragma once
// Keeps a particle effect at a fixed place of the screen (fractions of its width and
// height) a set distance in front of the main camera, and sizes it by how many world
// units a screen pixel is there, so the win confetti looks the same whatever the
// field's camera does. Without a camera it stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {
class ParticleSystem;
}

class ScreenAnchoredEffect : public blob::Component {
public:
    blob::Vector2 screenPoint{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    float distance = 10;                     // in front of the camera, world units
    // The effect's size, speed and gravity in screen pixels of the 1920-pixel-tall page.
    float sizePixels = 34, speedPixels = 2300, gravityPixels = 1400;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    blob::ParticleSystem* effect = nullptr;
};
