#pragma once
// Spins a decoration about the depth axis each frame (no physics).
#include "engine/core/Component.h"

class RotateByY : public blob::Component {
public:
    float speed = -60;  // degrees per second

protected:
    void Update() override;
};
