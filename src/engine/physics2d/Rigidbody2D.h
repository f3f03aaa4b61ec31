#pragma once
// A body of the 2D physics on a node. Dynamic bodies are moved by the simulation and
// write their pose to the node after every step; kinematic bodies at rest, and bodies
// with no enabled collider, follow the node instead (a held object rides with its parent).
// Colliders on this node or below it attach to this body.
//
// The mass is set, not derived from the colliders; the rotational inertia follows the
// collider shapes scaled to that mass. Units are world units, seconds and degrees.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/PhysicsObject2D.h"

class b2Body;

namespace blob {

class Rigidbody2D : public Component, public PhysicsObject2D {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated takes no part in anything (no contacts, no joints).
    bool Simulated() const { return m_simulated; }
    void SetSimulated(bool on);

    float Mass() const { return m_mass; }
    void SetMass(float mass);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    float Drag() const { return m_drag; }  // linear damping
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool on);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 Position() const;
    float Rotation() const;  // degrees
    // Teleports body and node.
    void SetPosition(const Vector2& p);
    void SetRotation(float degrees);
    // Kinematic: moves there during the next step (pushing what is in the way).
    // Dynamic: teleports.
    void MovePosition(const Vector2& p);
    void MoveRotation(float degrees);

    // Force: accumulated and applied by the next step. Impulse: changes velocity now.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    // Touching contacts of all this body's colliders that pass `filter`, one entry per
    // contact point. `out` is cleared first and reused; returns its new size.
    int GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const;
    Vector2 GetPoint(const Vector2& world) const;          // world -> body local
    Vector2 GetRelativePoint(const Vector2& local) const;  // body local -> world

    // --- for colliders and joints
    b2Body* Body() const { return m_body; }
    b2Body* EnsureBody();
    void RecomputeMass(bool refreshJoints = true);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWorldGone() override;
    void ApplyPending() override;

private:
    friend class PhysicsWorld2D;
    bool FollowsNode() const;
    void PullFromNode();
    void ApplyEnabledState();
    void EndKinematicMove();

    b2Body* m_body = nullptr;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    bool m_simulated = true;
    bool m_freezeRotation = false;
    float m_mass = 1.0f;
    float m_gravityScale = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_moving = false;  // a kinematic move is running this step
    int m_bodySlot = -1;    // index in the world's sync list
};

}  // namespace blob
