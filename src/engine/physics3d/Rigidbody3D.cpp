#include "engine/physics3d/Rigidbody3D.h"

#include <cmath>

#include "engine/core/Time.h"

namespace blob {

Vector3 Rigidbody3D::gravity{0, -9.81f, 0};

float Rigidbody3D::FixedDeltaTime() { return Time::FixedDeltaTime(); }

void Rigidbody3D::SetIsKinematic(bool on) {
    isKinematic = on;
    if (on) {
        velocity = angularVelocity = force = torque = Vector3(0);
    }
}

void Rigidbody3D::AddForce(const Vector3& f, ForceMode3D mode) {
    if (isKinematic) return;
    if (mode == ForceMode3D::Impulse) velocity += f / mass;
    else force += f;
}

void Rigidbody3D::AddTorque(const Vector3& t, ForceMode3D mode) {
    if (isKinematic) return;
    if (mode == ForceMode3D::Impulse) angularVelocity += t / Inertia();
    else torque += t;
}

void Rigidbody3D::Step(float dt) {
    if (isKinematic || dt <= 0) return;
    // Semi-implicit Euler: velocities first, then the pose with the new velocities.
    Vector3 accel = force / mass;
    if (useGravity) accel += gravity;
    velocity += accel * dt;
    angularVelocity += torque / Inertia() * dt;
    force = torque = Vector3(0);
    // Damping as a factor, so a large drag slows the body without reversing it.
    velocity *= 1.0f / (1.0f + drag * dt);
    angularVelocity *= 1.0f / (1.0f + angularDrag * dt);

    Node& node = GetNode();
    node.SetPosition(node.Position() + velocity * dt);
    const float speed = glm::length(angularVelocity);
    if (speed > 1e-6f) {
        // World-space spin: the turn of this step goes in front of the current rotation.
        const Quaternion turn = glm::angleAxis(speed * dt, angularVelocity / speed);
        node.SetRotation(glm::normalize(turn * node.Rotation()));
    }
}

}  // namespace blob
