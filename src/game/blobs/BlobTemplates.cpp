#include "game/blobs/BlobTemplates.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobConnection.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobSplashParticle.h"

using namespace blob;

// ---------------------------------------------------------------- the soft-body tuning
//
// These were chosen together; change one and the others stop fitting. Measured on piles
// of 30 blobs (steps 1 to 3) in tubes of half-width 4.5 to 5, and checked again by the
// shape tests and the softbody scene:
//
// PARTICLE_RADIUS 0.20: ring spacing is perimeter / count = 0.50 to 0.52 at every step,
//   so 0.20 leaves a 0.1 gap between neighbours. At 0.12 other blobs' particles slip
//   through the gaps and end up inside foreign rings; from about 0.22 on the neighbours
//   of squashed rings press on each other and piles keep vibrating.
// START_PRESSURE 675 (template default 10): with the stiff ring below, 10 gives no
//   visible inflation and piles crush to a third of their area. What holds a pile is the
//   ratio pressure / gravity scale, about 300 here; below about 160 the bottom rows crush.
// FREQUENCY 180 Hz, DAMPING 0.5 (default 5 Hz): the ring springs are all but rigid, so the
//   perimeter stays put and the pressure decides the area; 5 Hz rings stretch under a pile
//   and inflate to 1.5x in free fall. The solver's springs are implicit, so 180 Hz is
//   stable even with a 120 Hz step.
// MAX_VELOCITY 7 (default 3): a drop from 18 units takes about 2.8 s; with 3 it dragged
//   on for over 5 s.
// GRAVITY_SCALE 2.25, DRAG 3.5: a heavy, syrupy fall (terminal speed about 6 units/s)
//   that squashes on landing (width to height about 1.2), overshoots once and settles in
//   about 0.6 s.
// FRICTION 0.5: blobs roll off each other instead of sliding like soap.
// The fixed step 1/120 s (two per 60 Hz frame) and 16 velocity iterations are set by
// Physics2DController: at 1/60 s this pressure blows rings apart, with 8 iterations
// stacks sink into each other.
namespace {
constexpr float PARTICLE_RADIUS = 0.20f;
constexpr float START_PRESSURE = 675.0f;
constexpr float FREQUENCY = 180.0f;
constexpr float DAMPING_RATIO = 0.5f;
constexpr float MAX_VELOCITY = 7.0f;
constexpr float GRAVITY_SCALE = 2.25f;
constexpr float DRAG = 3.5f;
constexpr float FRICTION = 0.5f;
// The wall spring holds a stuck particle at its grown collider radius from the contact
// point, so spring and contact do not fight; 3 Hz lets a stuck blob hang and sway a little
// (4 stuck particles of a step-1 blob sag about 0.2 units under its weight).
constexpr float WALL_SPRING_FREQUENCY = 3.0f;
constexpr float WALL_SPRING_DAMPING = 0.7f;
constexpr float CONNECTION_COLLIDER_RADIUS = 0.8f;

Node* BuildParticle(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("BlobParticle", parent);
    n->SetLayer(BlobTemplates::ParticleLayer());
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(GRAVITY_SCALE);
    rb->SetDrag(DRAG);
    rb->SetIsKinematic(true);
    auto* collider = n->AddComponent<CircleCollider2D>();
    collider->SetRadius(PARTICLE_RADIUS);
    collider->SetFriction(FRICTION);
    auto* ring = n->AddComponent<SpringJoint2D>();
    ring->SetFrequency(FREQUENCY);
    ring->SetDampingRatio(DAMPING_RATIO);
    auto* wallSpring = n->AddComponent<SpringJoint2D>();
    wallSpring->SetDistance(CONNECTION_COLLIDER_RADIUS);
    wallSpring->SetFrequency(WALL_SPRING_FREQUENCY);
    wallSpring->SetDampingRatio(WALL_SPRING_DAMPING);
    wallSpring->SetEnabled(false);
    auto* particle = n->AddComponent<BlobParticle>();
    particle->springJoint = ring;
    particle->connectionSpringJoint = wallSpring;
    particle->connectionColliderRadius = CONNECTION_COLLIDER_RADIUS;
    return n;
}

Node* BuildBlob(Scene& scene, Node* parent, bool rainbow) {
    Node* n = scene.CreateNode(rainbow ? "RainbowBlob" : "Blob", parent);
    Node* label = scene.CreateNode("Text", n);
    auto* b = n->AddComponent<BlobComputer>();
    b->startPressure = START_PRESSURE;
    b->frequency = FREQUENCY;
    b->dampingRatio = DAMPING_RATIO;
    b->maxVelocity = MAX_VELOCITY;
    b->blobParticleTemplate = &BlobTemplates::Particle();
    b->splashParticleTemplate = &BlobTemplates::SplashDrop();
    b->text = label;
    b->isRainbowBlob = rainbow;
    return n;
}

Node* BuildSplash(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("BlobSplashParticle", parent);
    n->AddComponent<BlobSplashParticle>();
    return n;
}

Node* BuildConnection(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("BlobConnection", parent);
    Node* bone = scene.CreateNode("ConnectionBone", n);
    n->AddComponent<BlobConnection>()->connectionBone = bone;
    return n;
}

}  // namespace

int BlobTemplates::ParticleLayer() { return PhysicsLayers2D::NameToLayer("BlobParticle"); }

const Prefab& BlobTemplates::Particle() {
    static const Prefab p{"BlobParticle", BuildParticle};
    return p;
}

const Prefab& BlobTemplates::Blob() {
    static const Prefab p{"Blob", [](Scene& s, Node* parent) { return BuildBlob(s, parent, false); }};
    return p;
}

const Prefab& BlobTemplates::RainbowBlob() {
    static const Prefab p{"RainbowBlob", [](Scene& s, Node* parent) { return BuildBlob(s, parent, true); }};
    return p;
}

const Prefab& BlobTemplates::SplashDrop() {
    static const Prefab p{"BlobSplashParticle", BuildSplash};
    return p;
}

const Prefab& BlobTemplates::Connection() {
    static const Prefab p{"BlobConnection", BuildConnection};
    return p;
}
