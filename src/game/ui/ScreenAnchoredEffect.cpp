/*
 * Projects two screen points into the world every late update, at the same distance from the
 * camera. The first places the node; the gap between them scales the particle settings.
 */
#include "game/ui/ScreenAnchoredEffect.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using namespace blob;

namespace {
constexpr float REFERENCE_SCREEN_HEIGHT = 1920;
}

void ScreenAnchoredEffect::OnCreate() { effect = GetComponent<ParticleSystem>(); }

void ScreenAnchoredEffect::LateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera || !effect) return;
    const Vector2 screen = camera->PixelSize();
    if (screen.y <= 0) return;
    const Vector2 pixel = screenPoint * screen;
    const Vector3 at = camera->ScreenToWorldPoint({pixel, distance});
    // On a 2400-pixel-tall screen the step is 1.25 real pixels, so the effect keeps its share of
    // the height.
    const Vector3 above = camera->ScreenToWorldPoint({pixel + Vector2(0, screen.y / REFERENCE_SCREEN_HEIGHT), distance});
    const float unitsPerPixel = glm::length(above - at);
    GetNode().SetPosition(at);
    ParticleSystem::Settings& s = effect->GetSettings();
    s.startSize = sizePixels * unitsPerPixel;
    s.startSpeed = speedPixels * unitsPerPixel;
    s.startSpeedRandom = s.startSpeed * 0.25f;
    s.gravity = {0, -gravityPixels * unitsPerPixel, 0};
}
