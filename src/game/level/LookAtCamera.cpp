/*
 * Turns the node along the line from the camera through it on every LateUpdate, using the
 * transforms that Start resolved.
 */
#include "game/level/LookAtCamera.h"

#include <cmath>

#include "engine/render/Camera.h"

using namespace blob;

void LookAtCamera::Start() {
    thisTransform = NodePtr();
    if (!CameraTransform)
        if (Camera* c = Camera::Main()) CameraTransform = c->NodePtr();
}

void LookAtCamera::LateUpdate() {
    if (!CameraTransform || !thisTransform) return;
    const Vector3 p = thisTransform->Position();
    // Looking at p + (p - camera) is looking along the camera's line of sight.
    const Vector3 forward = p - CameraTransform->Position();
    if (glm::length(forward) < 1e-6f) return;
    const Vector3 dir = glm::normalize(forward);
    // Near a vertical line of sight the Y axis is almost parallel to dir and fixes no roll, so Z
    // takes over.
    const Vector3 up = std::abs(glm::dot(dir, Vector3(0, 1, 0))) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    thisTransform->SetRotation(glm::quatLookAtLH(dir, up));
}
