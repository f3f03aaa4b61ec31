/*
 * Turns presses and drags into a stick direction through Follow; listeners hear of a press or
 * release only after the direction and handle are updated.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/ui/RectTransform.h"

namespace blob {

void Joystick::Follow(const PointerEventData& e) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiFrame f = rt->CanvasFrame();
    const Vector2 centre = (f.CanvasMin() + f.CanvasMax()) * 0.5f;
    const float radius = (f.CanvasMax().x - f.CanvasMin().x) * 0.5f;
    if (radius <= 0) return;
    Vector2 d = (e.canvasPosition - centre) / radius;
    // With radius 50, a pointer 100 to the right gives (2, 0), cut to (1, 0); one 25 away stays
    // 0.5.
    if (glm::length(d) > 1) d = glm::normalize(d);
    direction = d;
    // Anchored positions are unscaled, so the canvas offset is divided by the frame's scale.
    if (handle) handle->SetAnchoredPosition(d * radius / f.scale);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    held = true;
    Follow(e);
    OnDown.Raise(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held) Follow(e);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    held = false;
    direction = {0, 0};
    if (handle) handle->SetAnchoredPosition({0, 0});
    OnUp.Raise(e);
}

}  // namespace blob
