#pragma once
// Turns a stage obstacle's 2D body at a steady rate through the physics (a paddle that
// pushes blobs rather than passing through them).
#include "engine/core/Component.h"

namespace blob { class Rigidbody2D; }

class Rotate : public blob::Component {
public:
    float speed = 90;  // degrees per second, authored
    blob::Rigidbody2D* rigidbody = nullptr;

protected:
    void OnCreate() override;
    void FixedUpdate() override;
};
