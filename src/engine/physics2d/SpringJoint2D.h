#pragma once
// A spring holding a point of this node's body at `Distance` from a point of the
// connected body, or from a fixed world point when there is none. Frequency (Hz) and
// damping ratio give the stiffness through the two bodies' masses, re-derived whenever a
// mass changes; frequency 0 makes the link rigid. Disabling removes it from the world.
#include "engine/core/Component.h"
#include "engine/physics2d/PhysicsObject2D.h"

class b2Joint;

namespace blob {

class Rigidbody2D;

class SpringJoint2D : public Component, public PhysicsObject2D {
public:
    ~SpringJoint2D() override;

    Rigidbody2D* ConnectedBody() const { return m_connected.Get(); }
    // Reconnects (the joint is rebuilt); null ties it to the world point ConnectedAnchor.
    void SetConnectedBody(Rigidbody2D* body);
    Vector2 Anchor() const { return m_anchor; }  // in this body's frame
    void SetAnchor(const Vector2& a);
    // In the connected body's frame, or in world space without a connected body.
    Vector2 ConnectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(const Vector2& a);
    float Distance() const { return m_distance; }
    void SetDistance(float d);
    float Frequency() const { return m_frequency; }
    void SetFrequency(float hz);
    float DampingRatio() const { return m_dampingRatio; }
    void SetDampingRatio(float ratio);
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool on);

    // --- for the physics
    b2Joint* Joint() const { return m_joint; }
    void RefreshStiffness();
    void OnJointGone() { m_joint = nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWorldGone() override;
    void ApplyPending() override;

private:
    void Build();
    void Tear();
    void RebuildSoon();

    b2Joint* m_joint = nullptr;
    Weak<Rigidbody2D> m_connected;
    Vector2 m_anchor{0};
    Vector2 m_connectedAnchor{0};
    float m_distance = 1.0f;
    float m_frequency = 1.0f;
    float m_dampingRatio = 0.0f;
    bool m_enableCollision = false;
};

}  // namespace blob
