#pragma once
// Base of the 2D colliders. A collider attaches to the Rigidbody2D on its node or the
// nearest one above it; without one it stands on its own static body at the node's pose
// (walls). Disabling it takes it out of the simulation; its layer is its node's layer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/PhysicsObject2D.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace blob {

class Rigidbody2D;

class Collider2D : public Component, public PhysicsObject2D {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on);
    Vector2 Offset() const { return m_offset; }
    void SetOffset(const Vector2& offset);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

    Rigidbody2D* AttachedRigidbody() const { return m_attached; }
    // Touching contacts of this collider only; see Rigidbody2D::GetContacts.
    int GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const;
    // Re-reads the node's layer into the collision filter.
    void RefreshFilter();

    // Raised after the step in which a trigger contact began or ended, on both colliders.
    Event<Collider2D*> OnTriggerEnter2D;
    Event<Collider2D*> OnTriggerExit2D;

    // --- for the world
    b2Fixture* Fixture() const { return m_fixture; }
    b2Body* OwnBody() const { return m_ownBody; }
    void FollowNode();  // an own static body tracks the node
    void OnFixtureGone();

protected:
    // Builds the fixture on `body`; `frameOffset`/`frameAngle` place the collider's node in
    // the body's frame (non-zero for colliders below their rigid body).
    virtual b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) = 0;
    // Asks for the shape to be built again (after a shape value changed).
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWorldGone() override;
    void ApplyPending() override;

private:
    void Build();
    void Tear();
    bool Locked() const;

    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;
    Rigidbody2D* m_attached = nullptr;
    Weak<Rigidbody2D> m_attachedWeak;
    bool m_isTrigger = false;
    float m_friction = 0.4f;
    float m_bounciness = 0.0f;
    Vector2 m_offset{0};
    int m_ownedSlot = -1;
    friend class PhysicsWorld2D;
};

}  // namespace blob
