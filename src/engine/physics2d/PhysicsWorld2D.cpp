/*
 * Wraps the physics library's world and runs each step in a fixed order: apply queued changes,
 * pull poses from nodes, step, push poses back to nodes, apply the changes queued meanwhile, then
 * raise trigger events. Contact callbacks arrive while the library is locked, so they just append
 * to a queue that is emptied at the end. Components are held as raw pointers in lists, and each
 * one stores its own slot, which makes removal constant-time but means the slot and the list must
 * change together. Box queries read the same library world.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsObject2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace blob {

// ---------------------------------------------------------------- ownership

namespace {

// Owns the world for its scene: registered as a frame system from its making to its end.
class PhysicsHost final : public Component {
public:
    PhysicsWorld2D world;
    Scene* scene = nullptr;
    static inline PhysicsHost* s_host = nullptr;

    // Runs before the `world` member is destroyed: the scene drops its pointer first, and Find
    // already returns null while the world tells its objects that it is going.
    ~PhysicsHost() override {
        if (scene) scene->RemoveSystem(&world);
        if (s_host == this) s_host = nullptr;
    }
};

}  // namespace

// The host is a component on a node of the current scene, so the scene owns the world through it.
// The host's scene pointer is set before registration because its destructor needs it to
// unregister.
PhysicsWorld2D& PhysicsWorld2D::Get() {
    if (!PhysicsHost::s_host) {
        // Registered at once, not on wake-up: bodies made inside a build scope need it now.
        Scene& scene = Scene::Current();
        auto* host = scene.CreateNode("Physics2D")->AddComponent<PhysicsHost>();
        host->scene = &scene;
        PhysicsHost::s_host = host;
        scene.AddSystem(&host->world);
    }
    return PhysicsHost::s_host->world;
}

PhysicsWorld2D* PhysicsWorld2D::Find() { return PhysicsHost::s_host ? &PhysicsHost::s_host->world : nullptr; }

// ---------------------------------------------------------------- library callbacks

class PhysicsWorld2D::Listener final : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(PhysicsWorld2D& w) : m_owner(w) {}
    void BeginContact(b2Contact* c) override { Trigger(c, true); }
    void EndContact(b2Contact* c) override { Trigger(c, false); }
    // The library calls these for joints and fixtures it destroys itself along with a body, not
    // for those destroyed by an explicit call. They let the component drop its pointer.
    void SayGoodbye(b2Joint* joint) override {
        if (SpringJoint2D* s = SpringOf(joint)) s->OnJointGone();
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (Collider2D* c = ColliderOf(fixture)) c->OnFixtureGone();
    }

private:
    // Called with the library locked, where bodies and fixtures can't be made or destroyed, so the
    // event is just recorded. Pairs of solid fixtures raise no trigger events.
    void Trigger(b2Contact* c, bool enter) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        m_owner.QueueTrigger(ColliderOf(a), ColliderOf(b), enter);
    }
    PhysicsWorld2D& m_owner;
};

// ---------------------------------------------------------------- life

PhysicsWorld2D::PhysicsWorld2D()
    : m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), m_listener(std::make_unique<Listener>(*this)) {
    m_world->SetContactListener(m_listener.get());
    m_world->SetDestructionListener(m_listener.get());
    // A default definition is a static body at the origin. It gets no fixture, so it collides with
    // nothing.
    b2BodyDef def;
    m_ground = m_world->CreateBody(&def);
    // Sized once so that steady play never grows them.
    m_bodies.reserve(4096);
    m_objects.reserve(8192);
    m_pending.reserve(256);
    m_applying.reserve(256);
    m_triggers.reserve(256);
    m_delivering.reserve(256);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world must not reach into freed library memory.
    for (PhysicsObject2D* o : m_objects) {
        // The fields are reset here by hand; Unregister would reorder m_objects under this loop.
        o->OnWorldGone();
        o->m_world = nullptr;
        o->m_objectSlot = -1;
        o->m_pendingQueued = false;
    }
    // m_listener is declared after m_world and so is destroyed before it. Detaching it keeps the
    // library from calling a dead listener during its own teardown.
    m_world->SetDestructionListener(nullptr);
    m_world->SetContactListener(nullptr);
}

Vector2 PhysicsWorld2D::Gravity() const { return FromB2(m_world->GetGravity()); }
void PhysicsWorld2D::SetGravity(const Vector2& g) { m_world->SetGravity(ToB2(g)); }
bool PhysicsWorld2D::IsLocked() const { return m_world->IsLocked(); }

void PhysicsWorld2D::Register(PhysicsObject2D* o) {
    if (o->m_objectSlot >= 0) return;
    o->m_world = this;
    o->m_objectSlot = static_cast<int>(m_objects.size());
    m_objects.push_back(o);
}

// The last entry moves into the freed slot: removing A from [A, B, C] leaves [C, B], with C's slot
// now 0. Order in the list is not kept.
void PhysicsWorld2D::Unregister(PhysicsObject2D* o) {
    if (o->m_objectSlot < 0) return;
    const auto slot = static_cast<std::size_t>(o->m_objectSlot);
    m_objects[slot] = m_objects.back();
    m_objects[slot]->m_objectSlot = static_cast<int>(slot);
    m_objects.pop_back();
    // Must follow the slot write above: when `o` is itself the last entry, that write gives it its
    // old slot again.
    o->m_objectSlot = -1;
    if (o->m_pendingQueued) {
        // Entries are nulled, not erased, because ApplyPendingChanges may be walking m_applying by
        // index at this moment.
        std::replace(m_pending.begin(), m_pending.end(), o, static_cast<PhysicsObject2D*>(nullptr));
        std::replace(m_applying.begin(), m_applying.end(), o, static_cast<PhysicsObject2D*>(nullptr));
        o->m_pendingQueued = false;
    }
    o->m_world = nullptr;
}

// `slot` refers to the removed object's own member. It is set to -1 last, so the case where that
// object is also the last entry comes out right, and a second removal does nothing.
template <class T>
static void SwapRemove(std::vector<T*>& list, int& slot, int T::*member) {
    if (slot < 0) return;
    const auto i = static_cast<std::size_t>(slot);
    list[i] = list.back();
    list[i]->*member = slot;
    list.pop_back();
    slot = -1;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* b) {
    if (b->m_bodySlot >= 0) return;
    b->m_bodySlot = static_cast<int>(m_bodies.size());
    m_bodies.push_back(b);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* b) { SwapRemove(m_bodies, b->m_bodySlot, &Rigidbody2D::m_bodySlot); }

void PhysicsWorld2D::AddOwnedStatic(Collider2D* c) {
    if (c->m_ownedSlot >= 0) return;
    c->m_ownedSlot = static_cast<int>(m_ownedStatics.size());
    m_ownedStatics.push_back(c);
}

void PhysicsWorld2D::RemoveOwnedStatic(Collider2D* c) {
    SwapRemove(m_ownedStatics, c->m_ownedSlot, &Collider2D::m_ownedSlot);
}

// The flag keeps an object to one queue entry however many changes it asks for; ApplyPending is
// called once for them.
void PhysicsWorld2D::QueueChange(PhysicsObject2D* o) {
    if (o->m_pendingQueued) return;
    o->m_pendingQueued = true;
    m_pending.push_back(o);
}

void PhysicsWorld2D::RefilterAll() {
    for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f)) c->RefreshFilter();
}

// A fixture without a collider yields null, and such a pair is dropped.
void PhysicsWorld2D::QueueTrigger(Collider2D* a, Collider2D* b, bool enter) {
    if (a && b) m_triggers.push_back({a, b, enter});
}

// Nulls both ends and keeps the entry, so DeliverTriggers can go on by index when a handler
// removes a collider mid-delivery.
void PhysicsWorld2D::ForgetCollider(Collider2D* c) {
    for (auto* list : {&m_triggers, &m_delivering})
        for (TriggerEvent& e : *list)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

// ---------------------------------------------------------------- stepping

int PhysicsWorld2D::JointCount() const { return m_world->GetJointCount(); }

void PhysicsWorld2D::OnFixedStep(float dt) {
    if (m_autoSimulation) Simulate(dt);
    ++m_fixedSteps;
}

void PhysicsWorld2D::StepLibraryOnly(float step) {
    const auto t0 = std::chrono::steady_clock::now();
    m_world->Step(step, m_velocityIterations, m_positionIterations);
    m_librarySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void PhysicsWorld2D::Simulate(float step) {
    if (m_world->IsLocked()) {
        Log::Warn("PhysicsWorld2D::Simulate called from inside a step; ignored");
        return;
    }
    // Changes queued since the last step must reach the library before it steps, and the pull
    // comes next so that the step sees current node poses.
    ApplyPendingChanges();
    PullFollowers();
    StepLibraryOnly(step);
    PushPoses();
    ApplyPendingChanges();
    // Comes last, so handlers see the new node poses and find the library unlocked. The step count
    // rises after they have run.
    DeliverTriggers();
    ++m_stepCount;
}

void PhysicsWorld2D::PullFollowers() {
    for (Rigidbody2D* rb : m_bodies)
        if (rb->FollowsNode()) rb->PullFromNode();
    for (Collider2D* c : m_ownedStatics) c->FollowNode();
}

void PhysicsWorld2D::ApplyPendingChanges() {
    // Swapping lets ApplyPending queue further changes into m_pending while m_applying is walked;
    // the outer loop picks them up in another round. Both vectors keep their capacity.
    while (!m_pending.empty()) {
        m_applying.swap(m_pending);
        for (std::size_t i = 0; i < m_applying.size(); ++i) {
            PhysicsObject2D* o = m_applying[i];
            if (!o) continue;
            // Cleared before the call, so the object can queue itself again from inside
            // ApplyPending.
            o->m_pendingQueued = false;
            o->ApplyPending();
        }
        m_applying.clear();
    }
}

void PhysicsWorld2D::DeliverTriggers() {
    // Handlers may cause new events (a collider switched off ends its contacts): those
    // are delivered in the same pass, after the ones already waiting.
    while (!m_triggers.empty()) {
        m_delivering.swap(m_triggers);
        for (std::size_t i = 0; i < m_delivering.size(); ++i) {
            // A copy, since a handler may null the stored entry. The first call uses the copy; the
            // stored entry is checked again before the second.
            const TriggerEvent e = m_delivering[i];
            if (!e.a || !e.b) continue;
            if (e.enter) e.a->OnTriggerEnter2D.Raise(e.b);
            else e.a->OnTriggerExit2D.Raise(e.b);
            if (!m_delivering[i].a) continue;  // a handler removed one of them
            if (e.enter) e.b->OnTriggerEnter2D.Raise(e.a);
            else e.b->OnTriggerExit2D.Raise(e.a);
        }
        m_delivering.clear();
    }
}

// ---------------------------------------------------------------- node sync

namespace {

// Nodes of one blob share a parent: its frame is worked out once for the run of them.
// Most parents only move (no rotation or scale): then the local pose is a subtraction.
struct ParentCache {
    const Node* parent = nullptr;
    bool valid = false;
    bool translationOnly = false;
    Vector3 offset{0};
    Matrix4 world{1.0f}, inverse{1.0f};
    Quaternion inverseRotation{1, 0, 0, 0};

    void Use(const Node* p) {
        // `valid` tells a fresh cache from one filled for a null parent. PushPoses makes a new
        // cache for each pass, so no frame is carried over from an earlier step.
        if (valid && p == parent) return;
        parent = p;
        valid = true;
        if (!p) return;
        world = p->LocalToWorld();
        offset = Vector3(world[3]);
        translationOnly = world[0] == Vector4(1, 0, 0, 0) && world[1] == Vector4(0, 1, 0, 0) && world[2] == Vector4(0, 0, 1, 0);
        // The inverses are left as they were here, so callers must test translationOnly before
        // using them.
        if (translationOnly) return;
        inverse = glm::inverse(world);
        inverseRotation = glm::inverse(p->Rotation());
    }
};

// The body's turn about z as a quaternion, from the cosine and sine the library keeps:
// half-angle formulas instead of trigonometry, each branch dividing by the larger half.
Quaternion ZRotation(const b2Rot& q) {
    // A quarter turn has c = 0 and s = 1: w = sqrt(0.5) = 0.707 and z = 1 / 1.414 = 0.707.
    if (q.c >= 0) {
        const float w = std::sqrt(0.5f * (1.0f + q.c));
        return Quaternion(w, 0, 0, q.s / (2.0f * w));
    }
    // A half turn has c = -1 and s = 0: z = 1 and w = 0. Giving z the sign of s keeps w from going
    // negative.
    const float z = std::copysign(std::sqrt(0.5f * (1.0f - q.c)), q.s);
    return Quaternion(q.s / (2.0f * z), 0, 0, z);
}

void WritePose(Node& node, const b2Body& body, bool withRotation, ParentCache& cache) {
    const b2Vec2 p = body.GetPosition();
    const Node* parent = node.Parent();
    cache.Use(parent);
    const Vector3& local = node.LocalPosition();
    if (!parent || cache.translationOnly) {
        // With the parent at (3, 1) and the body at (5, 1), the local position is (2, 0). The
        // simulation has no depth, so the node's own z is kept.
        const Vector3 at = parent ? Vector3(p.x - cache.offset.x, p.y - cache.offset.y, local.z) : Vector3(p.x, p.y, local.z);
        if (withRotation) node.SetLocalPositionAndRotation(at, ZRotation(body.GetTransform().q));
        else node.SetLocalPosition(at);
        return;
    }
    // Under a turned or scaled parent, local z can depend on x and y. The node's current world z
    // is worked out first and fed through the inverse, which keeps its depth in the world.
    const float worldZ = (cache.world * Vector4(local, 1.0f)).z;
    const Vector3 at(cache.inverse * Vector4(p.x, p.y, worldZ, 1.0f));
    if (withRotation) node.SetLocalPositionAndRotation(at, cache.inverseRotation * ZRotation(body.GetTransform().q));
    else node.SetLocalPosition(at);
}

}  // namespace

void PhysicsWorld2D::PushPoses() {
    ParentCache cache;
    // The library's step has just pushed our bodies and nodes out of the cache, and each
    // body here costs a few misses (component, library body, node): ask for them early.
    constexpr std::size_t AHEAD = 8;
    const std::size_t n = m_bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The component is fetched two strides ahead because its fields are read one stride ahead.
        // At i = 0 this asks for component 16, then for the body and node of component 8. A
        // prefetch of a null address does not fault.
        if (i + 2 * AHEAD < n) __builtin_prefetch(m_bodies[i + 2 * AHEAD]);
        if (i + AHEAD < n) {
            const Rigidbody2D* next = m_bodies[i + AHEAD];
            __builtin_prefetch(next->m_body);
            __builtin_prefetch(next->NodePtr());
        }
        Rigidbody2D* rb = m_bodies[i];
        const b2Body* body = rb->m_body;
        // Skipped are components without a library body, bodies that take their pose from the
        // node, and sleeping bodies, which have not moved. A kinematic move still has to be ended
        // for them.
        if (!body || rb->FollowsNode() || !body->IsAwake()) {
            if (rb->m_moving) rb->EndKinematicMove();
            continue;
        }
        // With rotation frozen, just the position is written, and the node keeps the rotation it
        // has.
        WritePose(rb->GetNode(), *body, !rb->m_freezeRotation, cache);
        if (rb->m_moving) rb->EndKinematicMove();
    }
}

// ---------------------------------------------------------------- queries

namespace {

class OverlapCollector final : public b2QueryCallback {
public:
    const b2PolygonShape* box = nullptr;
    b2Transform boxXf;
    const ContactFilter2D* filter = nullptr;
    Collider2D** results = nullptr;
    int capacity = 0, count = 0;

    // Returning true continues the query and false ends it, so rejected fixtures return true.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !filter->Accepts(c->GetNode().Layer(), f->IsSensor())) return true;
        // A collider may be reported more than once, as a chain shape has one tree entry per
        // segment. The scan keeps the results distinct.
        for (int i = 0; i < count; ++i)
            if (results[i] == c) return true;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // The tree query compares bounding boxes only; this is the exact shape test, made per
            // child until one overlaps.
            if (b2TestOverlap(shape, child, box, 0, f->GetBody()->GetTransform(), boxXf)) {
                results[count++] = c;
                break;
            }
        }
        return count < capacity;
    }
};

}  // namespace

// The search stops once `results` is full, so a return value equal to `capacity` can mean that
// more colliders overlap.
int PhysicsWorld2D::OverlapBox(const Vector2& center, const Vector2& size, float angleDegrees,
                               const ContactFilter2D& filter, Collider2D** results, int capacity) const {
    if (!results || capacity <= 0) return 0;
    b2PolygonShape box;
    // The library takes half extents: a size of (2, 1) becomes 1 and 0.5. The absolute value lets
    // a negative size describe the same box.
    box.SetAsBox(0.5f * std::abs(size.x), 0.5f * std::abs(size.y));
    OverlapCollector q;
    q.box = &box;
    q.boxXf.Set(ToB2(center), angleDegrees * DEG2RAD);
    q.filter = &filter;
    q.results = results;
    q.capacity = capacity;
    b2AABB aabb;
    box.ComputeAABB(&aabb, q.boxXf, 0);
    m_world->QueryAABB(&q, aabb);
    return q.count;
}

}  // namespace blob
