/*
 * Composes a small local Z turn, scaled by frame time, onto the node's rotation.
 */
#include "game/level/RotateByY.h"

#include "engine/core/Time.h"

void RotateByY::Update() {
    blob::Node& n = GetNode();
    n.SetLocalRotation(n.LocalRotation() * blob::EulerDegrees(0, 0, speed * blob::Time::DeltaTime()));
}
