#pragma once
// The smallest rigid body in 3D: a point mass with a spherical inertia that falls under
// gravity, spins and takes forces and torques (continuous or impulse). It collides with
// nothing: it is for pieces thrown away by effects, which fly, tumble and are destroyed.
// While kinematic it follows its node and ignores forces.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {

enum class ForceMode3D : std::uint8_t { Force, Impulse };

class Rigidbody3D : public Component {
public:
    static Vector3 gravity;  // world acceleration, units per second squared

    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool on);
    float Mass() const { return mass; }
    void SetMass(float m) { mass = m > 1e-4f ? m : 1e-4f; }
    // Moment of inertia about any axis through the centre (a solid ball by default:
    // 2/5 m r^2 with r = 0.5).
    float Inertia() const { return inertia > 0 ? inertia : 0.1f * mass; }
    void SetInertia(float i) { inertia = i; }
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool on) { useGravity = on; }
    float Drag() const { return drag; }
    void SetDrag(float d) { drag = d < 0 ? 0 : d; }
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float d) { angularDrag = d < 0 ? 0 : d; }

    const Vector3& Velocity() const { return velocity; }
    void SetVelocity(const Vector3& v) { velocity = v; }
    // Radians per second about the axis of the vector.
    const Vector3& AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(const Vector3& w) { angularVelocity = w; }

    // Force: accumulated and applied over the next step. Impulse: changes the velocity at
    // once (mass times velocity). Ignored while kinematic.
    void AddForce(const Vector3& force, ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(const Vector3& torque, ForceMode3D mode = ForceMode3D::Force);

    // One step of `dt` seconds (the physics step calls it; public for tests).
    void Step(float dt);

protected:
    void FixedUpdate() override { Step(FixedDeltaTime()); }

private:
    static float FixedDeltaTime();

    Vector3 velocity{0};
    Vector3 angularVelocity{0};
    Vector3 force{0};
    Vector3 torque{0};
    float mass = 1;
    float inertia = 0;  // 0: derived from the mass
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = true;
    bool useGravity = true;
};

}  // namespace blob
