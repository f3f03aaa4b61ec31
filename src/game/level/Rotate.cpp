/*
 * Asks the cached body, each physics step, to turn by speed times the step.
 */
#include "game/level/Rotate.h"

#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"

void Rotate::OnCreate() { rigidbody = GetComponent<blob::Rigidbody2D>(); }

void Rotate::FixedUpdate() {
    if (rigidbody) rigidbody->MoveRotation(rigidbody->Rotation() + speed * blob::Time::FixedDeltaTime());
}
