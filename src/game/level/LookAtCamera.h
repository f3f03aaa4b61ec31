#pragma once
// Keeps a flat piece of content facing the way the camera looks, after everything moved.
#include "engine/core/Component.h"

class LookAtCamera : public blob::Component {
public:
    blob::Node* CameraTransform = nullptr;  // the main camera's when not authored
    blob::Node* thisTransform = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;
};
