/*
 * Ties one Box2D body to a component. Settings are stored in fields and copied to the body if
 * there is one, so they may be set before EnsureBody makes it from those fields. The body starts
 * disabled; OnEnable and OnDisable join or leave the world's list and let ApplyEnabledState switch
 * it. A type or enabled change made while the world is locked is queued, and ApplyPending later
 * carries it out from the fields. Whatever makes the library reset its mass data must be followed
 * by RecomputeMass.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace blob {

namespace {
b2BodyType ToB2BodyType(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { OnDestroy(); }

// ---------------------------------------------------------------- life

b2Body* Rigidbody2D::EnsureBody() {
    // OnCreate, OnEnable and a spring's Build all come through here, so whichever runs first makes
    // the body and the others get the same one.
    if (m_body) return m_body;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.Register(this);
    b2BodyDef def;
    def.type = ToB2BodyType(m_type);
    const Vector3 p = GetNode().Position();
    def.position.Set(p.x, p.y);
    def.angle = ZAngle(GetNode().Rotation());
    def.gravityScale = m_gravityScale;
    def.linearDamping = m_drag;
    def.angularDamping = m_angularDrag;
    def.fixedRotation = m_freezeRotation;
    def.enabled = false;  // switched on when the component is live
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.Library().CreateBody(&def);
    // Gives a dynamic body its set mass before it has a fixture. A new body has no joints, so none
    // are refreshed.
    RecomputeMass(false);
    return m_body;
}

void Rigidbody2D::OnCreate() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    m_world->AddBody(this);
    ApplyEnabledState();
}

// The body is kept with its fixtures and joints, only switched off. ApplyEnabledState reads
// IsActiveAndEnabled, so that must already be false here for the body to go off.
void Rigidbody2D::OnDisable() {
    if (!m_world) return;
    m_world->RemoveBody(this);
    ApplyEnabledState();
}

void Rigidbody2D::OnDestroy() {
    if (!m_world) return;
    // The local copy stays usable whatever the calls below do to m_world.
    PhysicsWorld2D* world = m_world;
    world->RemoveBody(this);
    if (m_body) world->Library().DestroyBody(m_body);  // says goodbye to its fixtures and joints
    m_body = nullptr;
    m_bodyEnabled = m_hasFixtures = false;
    world->Unregister(this);
}

// Box2D frees its bodies along with the world, so the pointer is dropped without a destroy call.
void Rigidbody2D::OnWorldGone() {
    m_body = nullptr;
    m_bodyEnabled = m_hasFixtures = false;
    m_bodySlot = -1;
}

void Rigidbody2D::ApplyEnabledState() {
    if (!m_body) return;
    // The wanted state is worked out when it is applied, not when it is queued:
    // SetSimulated(false) and then SetSimulated(true) within one step end up changing nothing.
    if (m_world->IsLocked()) {
        m_world->QueueChange(this);
        return;
    }
    const bool on = m_simulated && IsActiveAndEnabled();
    // Without this return an enabled body would be thrown back to its node's pose on each call.
    if (m_body->IsEnabled() == on) return;
    if (on) {
        // Wherever the node went while the body was off, the body starts there.
        const Vector3 p = GetNode().Position();
        m_body->SetTransform(b2Vec2(p.x, p.y), ZAngle(GetNode().Rotation()));
    }
    // Comes after the transform because enabling enters the fixtures into the broad phase at the
    // body's current pose.
    m_body->SetEnabled(on);
    m_bodyEnabled = on;
}

void Rigidbody2D::ApplyPending() {
    if (!m_body) return;
    ApplyEnabledState();
    if (m_body->GetType() != ToB2BodyType(m_type)) SetBodyType(m_type);
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Stored before the lock check so that ApplyPending finds it. Until then BodyType() already
    // gives the new type while the body still has the old one.
    m_type = type;
    if (!m_body) return;
    if (m_world->IsLocked()) {
        m_world->QueueChange(this);
        return;
    }
    if (m_body->GetType() == ToB2BodyType(type)) return;
    m_body->SetType(ToB2BodyType(type));
    // SetType resets the mass data from the fixtures, so the set mass is put back. Springs are
    // refreshed because a body that is not dynamic counts as having zero mass.
    RecomputeMass(true);
}

void Rigidbody2D::SetSimulated(bool on) {
    m_simulated = on;
    ApplyEnabledState();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN all become 1e-6. Box2D would take a mass of zero or less as 1.
    m_mass = mass > 1e-6f ? mass : 1e-6f;
    RecomputeMass(true);
}

void Rigidbody2D::RecomputeMass(bool refreshJoints) {
    m_hasFixtures = m_body && m_body->GetFixtureList() != nullptr;  // colliders call this on every change
    if (!m_body || m_body->GetType() != b2_dynamicBody) {
        // No mass is set on a static or kinematic body, but its springs still depend on the mass
        // of the body at the other end.
        if (m_body && refreshJoints) {
            for (b2JointEdge* je = m_body->GetJointList(); je; je = je->next)
                if (SpringJoint2D* s = SpringOf(je->joint)) s->RefreshStiffness();
        }
        return;
    }
    // Inertia of the shapes at unit density, scaled to the set mass.
    float shapeMass = 0, shapeInertia = 0;
    b2Vec2 weighted(0, 0);
    for (const b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        shapeMass += md.mass;
        shapeInertia += md.I;
        weighted += md.mass * md.center;
    }
    b2MassData md;
    md.mass = m_mass;
    // Mean of the shape centres weighted by their unit-density mass: mass 1 at x = 0 and mass 3 at
    // x = 4 give 12 / 4 = 3. Edges and chains have no mass, so a body with only those, or with no
    // fixtures, gets its centre at the origin and no inertia.
    md.center = shapeMass > 0 ? (1.0f / shapeMass) * weighted : b2Vec2(0, 0);
    // Shape mass 4 with inertia 52 and a set mass of 2 give 52 * 2 / 4 = 26. This is about the
    // body origin, as SetMassData expects; it shifts the value to the centre itself.
    md.I = shapeMass > 0 ? shapeInertia * (m_mass / shapeMass) : 0.0f;
    m_body->SetMassData(&md);
    m_body->SetAwake(true);
    // Spring stiffness depends on the masses but not on the inertia, so callers that only change a
    // shape or the rotation lock pass false.
    if (!refreshJoints) return;
    for (b2JointEdge* je = m_body->GetJointList(); je; je = je->next)
        if (SpringJoint2D* s = SpringOf(je->joint)) s->RefreshStiffness();
}

void Rigidbody2D::SetGravityScale(float s) {
    m_gravityScale = s;
    if (m_body) m_body->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
    m_drag = d;
    if (m_body) m_body->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    m_angularDrag = d;
    if (m_body) m_body->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    m_freezeRotation = on;
    if (!m_body) return;
    m_body->SetFixedRotation(on);
    // The library recomputes the mass from the fixtures here, and ours have no density.
    RecomputeMass(false);
}

// ---------------------------------------------------------------- motion

Vector2 Rigidbody2D::Velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : Vector2(0); }
void Rigidbody2D::SetVelocity(const Vector2& v) {
    if (m_body) m_body->SetLinearVelocity(blob::ToB2(v));
}
float Rigidbody2D::AngularVelocity() const { return m_body ? m_body->GetAngularVelocity() * RAD2DEG : 0.0f; }
void Rigidbody2D::SetAngularVelocity(float dps) {
    if (m_body) m_body->SetAngularVelocity(dps * DEG2RAD);
}

Vector2 Rigidbody2D::Position() const {
    if (m_body) return FromB2(m_body->GetPosition());
    const Vector3 p = GetNode().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const { return m_body ? m_body->GetAngle() * RAD2DEG : ZAngle(GetNode().Rotation()) * RAD2DEG; }

void Rigidbody2D::SetPosition(const Vector2& p) {
    Node& n = GetNode();
    const Vector3 old = n.Position();
    n.SetPosition({p.x, p.y, old.z});
    // Box2D refuses SetTransform during a step, so then only the node is written.
    if (m_body && !m_world->IsLocked()) {
        m_body->SetTransform(blob::ToB2(p), m_body->GetAngle());
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    // Replaces the node's whole rotation, so a tilt about x or y is lost.
    GetNode().SetRotation(glm::angleAxis(degrees * DEG2RAD, Vector3(0, 0, 1)));
    if (m_body && !m_world->IsLocked()) {
        m_body->SetTransform(m_body->GetPosition(), degrees * DEG2RAD);
        m_body->SetAwake(true);
    }
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    if (!m_body) return;
    if (m_type != RigidbodyType2D::Kinematic) {
        SetPosition(p);
        return;
    }
    const float dt = Time::FixedDeltaTime();
    // The velocity that covers the gap in one step: from x = 1 to 1.5 with dt = 0.02 it is 25
    // units per second. It lands on the target only if the step uses this same dt.
    m_body->SetLinearVelocity((1.0f / dt) * (blob::ToB2(p) - m_body->GetPosition()));
    m_moving = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!m_body) return;
    if (m_type != RigidbodyType2D::Kinematic) {
        SetRotation(degrees);
        return;
    }
    const float dt = Time::FixedDeltaTime();
    // The difference is not wrapped: from 350 degrees, a target of 370 turns 20 forward and a
    // target of 10 turns 340 back.
    m_body->SetAngularVelocity((degrees * DEG2RAD - m_body->GetAngle()) / dt);
    m_moving = true;
}

// Without this the body would coast on at the speed MovePosition or MoveRotation gave it. Both
// velocities are cleared, even if only one was driven.
void Rigidbody2D::EndKinematicMove() {
    m_moving = false;
    if (!m_body) return;
    m_body->SetLinearVelocity(b2Vec2(0, 0));
    m_body->SetAngularVelocity(0);
}

void Rigidbody2D::AddForce(const Vector2& f, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) m_body->ApplyLinearImpulseToCenter(blob::ToB2(f), true);
    else m_body->ApplyForceToCenter(blob::ToB2(f), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) m_body->ApplyAngularImpulse(t, true);
    else m_body->ApplyTorque(t, true);
}

bool Rigidbody2D::IsAwake() const { return m_body && m_body->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

// ---------------------------------------------------------------- node sync

void Rigidbody2D::PullFromNode() {
    // m_body must exist here; unlike most methods this one does not check.
    const Node& n = GetNode();
    const Vector3 p = n.Position();
    const float angle = ZAngle(n.Rotation());
    const b2Vec2 bp = m_body->GetPosition();
    // Exact comparison is enough, since an unmoved node gives the same floats again. It spares a
    // resting body the broad phase update in SetTransform.
    if (bp.x == p.x && bp.y == p.y && m_body->GetAngle() == angle) return;
    m_body->SetTransform(b2Vec2(p.x, p.y), angle);
}

// ---------------------------------------------------------------- queries

int Rigidbody2D::GetContacts(const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) const {
    out.clear();
    if (m_body && m_body->IsEnabled()) CollectContacts(m_body, nullptr, filter, out);
    return static_cast<int>(out.size());
}

Vector2 Rigidbody2D::GetPoint(const Vector2& world) const {
    if (!m_body) return world;
    // For a body at (2, 0) turned by 90 degrees, world (2, 1) becomes local (1, 0).
    return FromB2(m_body->GetLocalPoint(blob::ToB2(world)));
}

Vector2 Rigidbody2D::GetRelativePoint(const Vector2& local) const {
    if (!m_body) return local;
    return FromB2(m_body->GetWorldPoint(blob::ToB2(local)));
}

}  // namespace blob
