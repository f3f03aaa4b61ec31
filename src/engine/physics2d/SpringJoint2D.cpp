#include "engine/physics2d/SpringJoint2D.h"

#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace blob {

namespace {
// "No upper limit" for a spring. Not FLT_MAX: the library turns the gap to the limit into a
// bias of gap / step, which overflows to infinity, and between two bodies that both have
// no mass (a held ring of kinematic particles) 0 x infinity makes their positions NaN.
constexpr float NO_MAX_LENGTH = 1.0e6f;

// The library clamps each limit against the other as it is set (max no lower than the old
// min, min no higher than the old max), so setting them one after the other in a fixed order
// cannot move both past the old pair: a rod told to get shorter kept its old length. Opening
// the lower limit first lets any new pair through.
void SetLengthLimits(b2DistanceJoint* j, float minLength, float maxLength) {
    j->SetMinLength(0);
    j->SetMaxLength(maxLength);
    j->SetMinLength(minLength);
}
}  // namespace

SpringJoint2D::~SpringJoint2D() { OnDestroy(); }

void SpringJoint2D::OnEnable() { Build(); }
void SpringJoint2D::OnDisable() { Tear(); }

void SpringJoint2D::OnDestroy() {
    if (!m_world) return;
    PhysicsWorld2D* world = m_world;
    if (!world->IsLocked()) Tear();
    world->Unregister(this);
}

void SpringJoint2D::OnWorldGone() { m_joint = nullptr; }

void SpringJoint2D::ApplyPending() {
    Tear();
    Build();
}

void SpringJoint2D::RebuildSoon() {
    if (!IsActiveAndEnabled()) return;
    if (m_world && m_world->IsLocked()) {
        m_world->QueueChange(this);
        return;
    }
    Tear();
    Build();
}

void SpringJoint2D::Build() {
    if (m_joint || !IsActiveAndEnabled()) return;
    auto* own = GetComponent<Rigidbody2D>();
    if (!own) return;
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    world.Register(this);
    if (world.IsLocked()) {
        world.QueueChange(this);
        return;
    }
    // A connected body that is switched off still gets the joint: the library leaves a joint
    // to a disabled body out of the step until that body is on again. Skipping it left
    // springs missing for good whenever a node tree came on in one go (a held blob shown
    // again): each particle's spring came on before the next particle's body, and of a
    // ring only the last link, back to the first particle, was made.
    Rigidbody2D* other = m_connected.Get();
    b2DistanceJointDef def;
    def.bodyA = own->EnsureBody();
    def.bodyB = other ? other->EnsureBody() : world.Ground();
    def.localAnchorA = ToB2(m_anchor);
    def.localAnchorB = ToB2(m_connectedAnchor);  // the ground body sits at the origin
    def.length = m_distance;
    def.collideConnected = m_enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.maxLength = NO_MAX_LENGTH;
    if (m_frequency <= 0) def.minLength = def.maxLength = m_distance;
    m_joint = world.Library().CreateJoint(&def);
    RefreshStiffness();
}

void SpringJoint2D::Tear() {
    if (!m_joint || !m_world) return;
    if (m_world->IsLocked()) {
        m_world->QueueChange(this);
        return;
    }
    m_world->Library().DestroyJoint(m_joint);
    m_joint = nullptr;
}

void SpringJoint2D::RefreshStiffness() {
    if (!m_joint) return;
    auto* j = static_cast<b2DistanceJoint*>(m_joint);
    if (m_frequency <= 0) {
        // Frequency 0 is a rigid rod.
        j->SetStiffness(0);
        j->SetDamping(0);
        SetLengthLimits(j, m_distance, m_distance);
        return;
    }
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, m_frequency, m_dampingRatio, j->GetBodyA(), j->GetBodyB());
    SetLengthLimits(j, 0, NO_MAX_LENGTH);
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    if (m_connected.Get() == body && (m_joint || !IsActiveAndEnabled())) return;
    m_connected.Reset(body);
    RebuildSoon();
}

void SpringJoint2D::SetAnchor(const Vector2& a) {
    m_anchor = a;
    RebuildSoon();
}

void SpringJoint2D::SetConnectedAnchor(const Vector2& a) {
    m_connectedAnchor = a;
    RebuildSoon();
}

void SpringJoint2D::SetDistance(float d) {
    m_distance = d;
    if (!m_joint) return;
    auto* j = static_cast<b2DistanceJoint*>(m_joint);
    j->SetLength(d);
    if (m_frequency <= 0) SetLengthLimits(j, d, d);
}

void SpringJoint2D::SetFrequency(float hz) {
    m_frequency = hz;
    RefreshStiffness();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    m_dampingRatio = ratio;
    RefreshStiffness();
}

void SpringJoint2D::SetEnableCollision(bool on) {
    if (m_enableCollision == on) return;
    m_enableCollision = on;
    RebuildSoon();
}

}  // namespace blob
