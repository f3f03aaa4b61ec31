/*
 * Keeps a Box2D fixture in step with a node and its collider settings. Build hangs the fixture on
 * the body of the Rigidbody2D found through the node's parents, or else on a body the collider
 * creates and owns, and Tear undoes this. Neither may change the library's objects while the world
 * is locked, so both queue the collider instead and ApplyPending does the work later. An offset
 * change goes through Rebuild, while trigger, friction and bounciness are written straight to the
 * live fixture.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Node.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace blob {

Collider2D::~Collider2D() { OnDestroy(); }

bool Collider2D::Locked() const { return m_world && m_world->IsLocked(); }

void Collider2D::OnEnable() { Build(); }
void Collider2D::OnDisable() { Tear(); }

void Collider2D::OnDestroy() {
    if (!m_world) return;
    PhysicsWorld2D* world = m_world;
    if (!world->IsLocked()) Tear();
    world->ForgetCollider(this);
    world->Unregister(this);
}

// Only forgets the pointers; nothing is destroyed through the library here.
void Collider2D::OnWorldGone() {
    m_fixture = nullptr;
    m_ownBody = nullptr;
    m_ownedSlot = -1;
}

void Collider2D::OnFixtureGone() {
    m_fixture = nullptr;
    if (m_world) m_world->ForgetCollider(this);
}

// Works from the present state, not from the request that was queued, so a collider disabled and
// enabled again within one locked period still ends up built.
void Collider2D::ApplyPending() {
    Tear();
    if (IsActiveAndEnabled()) Build();
}

void Collider2D::Rebuild() {
    // Without a fixture there is nothing to replace; the next Build picks up the stored settings.
    if (!m_fixture) return;
    if (Locked()) {
        m_world->QueueChange(this);
        return;
    }
    Tear();
    Build();
}

void Collider2D::Build() {
    if (m_fixture || !IsActiveAndEnabled()) return;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.Register(this);
    if (world.IsLocked()) {
        world.QueueChange(this);
        return;
    }
    Node& node = GetNode();
    m_attached = GetComponentInParent<Rigidbody2D>();
    m_attachedWeak.Reset(m_attached);
    b2Body* body = nullptr;
    Vector2 frameOffset(0);
    float frameAngle = 0;
    if (m_attached) {
        body = m_attached->EnsureBody();
        const Node& bodyNode = m_attached->GetNode();
        if (&bodyNode != &node) {
            // A fixture is placed in its body's frame, so the node's pose is made relative to the
            // body: a node at 90 degrees on a body at 30 gives 60, held in radians.
            const Vector3 local = bodyNode.InverseTransformPoint(node.Position());
            frameOffset = {local.x, local.y};
            frameAngle = ZAngle(node.Rotation()) - ZAngle(bodyNode.Rotation());
        }
    } else {
        b2BodyDef def;
        const Vector3 p = node.Position();
        def.position.Set(p.x, p.y);
        def.angle = ZAngle(node.Rotation());
        m_ownBody = body = world.Library().CreateBody(&def);
        world.AddOwnedStatic(this);
    }
    b2FixtureDef def;
    def.friction = m_friction;
    def.restitution = m_bounciness;
    def.isSensor = m_isTrigger;
    def.density = 0.0f;  // masses are set on the rigid body, never derived
    const int layer = node.Layer();
    // Only the low four bits of the layer count: layer 17 gives 17 & 15 = 1, hence category bit
    // 0x2.
    def.filter.categoryBits = static_cast<uint16>(1u << (layer & 15));
    def.filter.maskBits = 0xffff;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixture = CreateFixture(body, def, frameOffset, frameAngle);
    RefreshFilter();
    if (m_attached) m_attached->RecomputeMass(false);
}

void Collider2D::Tear() {
    if (Locked()) {
        m_world->QueueChange(this);
        return;
    }
    if (m_world) m_world->ForgetCollider(this);
    // Read through the weak reference because the rigid body may be gone before its collider, and
    // m_attached would not show that.
    Rigidbody2D* rb = m_attachedWeak.Get();
    if (m_fixture) {
        b2Body* body = m_fixture->GetBody();
        body->DestroyFixture(m_fixture);  // ends its contacts now (exit events follow the step)
        m_fixture = nullptr;
        if (rb) rb->RecomputeMass(false);
    }
    if (m_ownBody && m_world) {
        m_world->RemoveOwnedStatic(this);
        m_world->Library().DestroyBody(m_ownBody);
    }
    m_ownBody = nullptr;
    m_attached = nullptr;
}

void Collider2D::FollowNode() {
    if (!m_ownBody) return;
    const Node& n = GetNode();
    const Vector3 p = n.Position();
    const float angle = ZAngle(n.Rotation());
    const b2Vec2 bp = m_ownBody->GetPosition();
    // An exact match skips SetTransform, which would otherwise update the broad phase for
    // colliders that have not moved.
    if (bp.x == p.x && bp.y == p.y && m_ownBody->GetAngle() == angle) return;
    m_ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
}

void Collider2D::RefreshFilter() {
    if (!m_fixture) return;
    // The library has 16 category bits: layers 0..15 collide through the matrix, which is
    // plenty for this game; higher layers share bits with lower ones.
    const int layer = GetNode().Layer() & 15;
    b2Filter f;
    f.categoryBits = static_cast<uint16>(1u << layer);
    f.maskBits = static_cast<uint16>(PhysicsLayers2D::CollisionMask(layer) & 0xffffu);
    // Group 0 leaves the decision to the category and mask bits.
    f.groupIndex = 0;
    const b2Filter& old = m_fixture->GetFilterData();
    // SetFilterData makes the library filter existing contacts again, so an unchanged filter is
    // not set.
    if (old.categoryBits == f.categoryBits && old.maskBits == f.maskBits) return;
    m_fixture->SetFilterData(f);
}

// ---------------------------------------------------------------- settings

void Collider2D::SetIsTrigger(bool on) {
    if (m_isTrigger == on) return;
    m_isTrigger = on;
    if (m_fixture) m_fixture->SetSensor(on);
}

void Collider2D::SetOffset(const Vector2& offset) {
    m_offset = offset;
    Rebuild();
}

void Collider2D::SetFriction(float friction) {
    m_friction = friction;
    // Box2D stores the mixed friction in a contact when it is created, so existing contacts keep
    // the old value.
    if (m_fixture) m_fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float b) {
    m_bounciness = b;
    if (m_fixture) m_fixture->SetRestitution(b);
}

int Collider2D::GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const {
    // Cleared first, so a collider without a fixture returns 0 and an empty list.
    out.clear();
    if (m_fixture) CollectContacts(m_fixture->GetBody(), m_fixture, filter, out);
    return static_cast<int>(out.size());
}

}  // namespace blob
