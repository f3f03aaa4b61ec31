#include "game/blobs/BlobTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectPool.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobConnection.h"
#include "game/blobs/ConnectionManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/BlobRig.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/Physics2DController.h"

using namespace blob;

// ---------------------------------------------------------------- the soft-body tuning
//
// These were chosen together; change one and the others stop fitting. Checked on piles
// of 30 blobs (steps 1 to 3) in a tube of half-width 5, on seeded runs of 30 drops of
// steps 1 to 4 with many merges (54 runs per setting), by the shape tests and in the
// softbody scene. "Hooked" below means rings that ended up threaded through each other:
// they stay so and shake for good.
//
// PARTICLE_RADIUS 0.25: ring spacing is perimeter / count = 0.50 to 0.54 at every step,
//   so neighbours all but touch and the ring is a closed wall. With 0.20 the 0.1 gaps
//   let particles of a ring that is being squeezed hard (next to a merge, below) slip
//   through: 4 of 54 merge runs hooked, against 1 of 54 at 0.25. At 0.12 particles leak
//   into foreign rings even in a plain pile.
// START_PRESSURE 560 (template default 10): with the stiff ring below, 10 gives no
//   visible inflation and piles crush to a third of their area. What holds a pile is the
//   ratio pressure / gravity scale, about 250 here; below about 160 the bottom rows crush.
//   675 kept piles of 30 at 0.94 to 1.03 of their rest area but drew them as stiff round
//   balls; 560 lets blobs press flat faces against each other and the floor while every
//   blob of the pile stays within 0.87 to 1.03 (520 dipped to 0.83 while landing). In 54
//   seeded runs of 30 drops from 36 units into a 40-tall tube, rings ended threaded in
//   18 at 560 against 25 at 675: softer bodies do not hook more often.
// Threaded rings in the game came mostly from elsewhere: the launcher lets a blob go over
//   one still falling below it (first seen at frame 171 to 352 in every seed), and the
//   two rings, once inside each other, keep each other in. The contact detection now sets
//   particles found inside a foreign ring back out every frame (BlobsCollisionHandler::
//   SeparateRings). Measured with bench/GameFieldCheck (the game played by the bot, 3600
//   frames, seeds 1 to 16): before, rings were threaded at the end of all 16 runs (16 to
//   183 particles inside foreign rings, in 1575 to 3430 of the 3600 frames); after, in 2
//   of 16 (one particle each), in 4 to 308 frames, almost all single frames right after a
//   blob was let go. bench/BlobSweep at 560 (54 seeds of 30 drops into a 40-tall tube):
//   0 of 54 still threaded at the end, also before. The values here stay as they were:
//   the separation, not stiffer pressure, is what keeps rings apart, and piles keep their
//   flat faces. It costs about 0.03 to 0.07 ms per frame on 10 to 80 blobs
//   (bench/BlobFieldBench ratio 1.29 / 1.29 / 1.39 / 1.45 against 1.26 / 1.21 / 1.37 / 1.44
//   without it, on a busy machine), and allocates nothing.
// FREQUENCY 180 Hz, DAMPING 0.5 (default 5 Hz): the ring springs are all but rigid, so the
//   perimeter stays put and the pressure decides the area; 5 Hz rings stretch under a pile
//   and inflate to 1.5x in free fall, 60 Hz rings to 1.26x. The solver's springs are
//   implicit, so 180 Hz is stable with a step longer than their period.
// MAX_VELOCITY 7 (default 3): a drop from 18 units takes about 2.8 s; with 3 it dragged
//   on for over 5 s.
// GRAVITY_SCALE 2.25, DRAG 3.5: a heavy, syrupy fall (terminal speed about 6 units/s)
//   that squashes on landing (width to height about 1.2), overshoots once and settles in
//   about 0.6 s.
// FRICTION 0.5: blobs roll off each other instead of sliding like soap.
// FIXED_STEP 1/180 s, three per 60 Hz frame (PHYSICS_CAP 3), 16 velocity iterations: at
//   1/60 s this pressure blows rings apart, and at 1/120 s merges hook rings. Right after a
//   merge the joined ring's springs are far too long (two blobs' particles on one blob's
//   perimeter) and it pulls itself round with a force a hundred times the pressure's,
//   moving its neighbours further in one step than their gaps are wide. Merge runs hooked
//   in 34 of 54 at 1/120 s (7 of 54 with 0.25 particles, whose piles then kept shaking),
//   in 1 of 54 at 1/180 s; 1/240 s costs twice as much. At 1/180 s fewer velocity
//   iterations (8 to 12) hooked more often. Softening a merged ring while it sheds its
//   surplus helped less than the shorter step.
namespace {
constexpr float PARTICLE_RADIUS = 0.25f;
constexpr float START_PRESSURE = 560.0f;
constexpr float FREQUENCY = 180.0f;
constexpr float DAMPING_RATIO = 0.5f;
constexpr float MAX_VELOCITY = 7.0f;
constexpr float GRAVITY_SCALE = 2.25f;
constexpr float DRAG = 3.5f;
constexpr float FRICTION = 0.5f;
constexpr float FIXED_STEP = 1.0f / 180.0f;
constexpr int PHYSICS_CAP = 3;
constexpr int VELOCITY_ITERATIONS = 16;
constexpr int POSITION_ITERATIONS = 3;
// Sticking to a wall. A stuck particle's collider grows only a little, to 0.3: at the
// default 0.8 it overlaps the wall by more than half a unit the moment it sticks and
// reaches past its own ring neighbours, so contact, spring and pressure fight and a pile
// on sticky walls never comes to rest (particles kept buzzing at the speed limit, rms 2.5
// units/s); up to about 0.5 a pile settles. The wall spring holds the particle at that
// radius from the contact point, so spring and contact agree; 3 Hz lets a stuck blob hang
// and sway a little (a step-1 blob on its 4 stuck particles sags about 0.3 units, which
// the wall bridges show as a stretch).
constexpr float WALL_SPRING_FREQUENCY = 3.0f;
constexpr float WALL_SPRING_DAMPING = 0.7f;
constexpr float CONNECTION_COLLIDER_RADIUS = 0.3f;
// The wall bridge lies just behind the bodies (they bulge toward the viewer from z = 0),
// so it shows only where a blob has pulled away from the wall: a strand of jelly, not a
// stub drawn across the body.
constexpr float BRIDGE_Z_OFFSET = 0.3f;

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
    BlobRig::AddBody(scene, n, label, rainbow);
    return n;
}

Node* BuildSplash(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("BlobSplashParticle", parent);
    n->AddComponent<BlobSplashParticle>();
    BlobRig::AddDroplet(scene, n);
    return n;
}

Node* BuildConnection(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("BlobConnection", parent);
    Node* bone = scene.CreateNode("ConnectionBone", n);
    auto* bridge = n->AddComponent<BlobConnection>();
    bridge->connectionBone = bone;
    bridge->zOffset = BRIDGE_Z_OFFSET;
    BlobRig::AddBridge(scene, n, bone);
    return n;
}

}  // namespace

void BlobTemplates::PrewarmPools(float fieldHalfWidth, float fieldHeight, float share) {
    // Soft bodies squash into the gaps a rigid packing leaves.
    constexpr float PACKING = 0.9f;
    constexpr int HELD = 2;            // the launcher's blob and one swapped in by a bonus
    constexpr int MERGES_IN_FLIGHT = 8;  // a chain's drops stay out for up to three seconds
    constexpr int TWINKLING_AT_ONCE = 4;  // the highlighted pair, and the pair before it fading
    const BlobComputer defaults;
    const float radius = defaults.startPerimeter / PI * 0.5f;
    const float spacing = defaults.startPerimeter / static_cast<float>(defaults.startCount);
    const float area = 2.0f * fieldHalfWidth * fieldHeight;
    const int blobs = static_cast<int>(std::ceil(PACKING * area / (PI * radius * radius))) + HELD;
    const int bridges = static_cast<int>(std::ceil(2.0f * fieldHeight / spacing));
    share = std::clamp(share, 0.0f, 1.0f);
    const auto part = [share](int n) { return static_cast<int>(std::ceil(share * static_cast<float>(n))); };
    ObjectPool& pool = ObjectPool::Get();
    // Bridges hang under the connection manager while they are out.
    if (ConnectionManager* bridgesHome = ConnectionManager::Instance()) bridgesHome->GetNode().ReserveChildren(2 * bridges);
    pool.PrewarmTo(Blob(), part(blobs));
    pool.PrewarmTo(RainbowBlob(), 1);
    pool.PrewarmTo(Particle(), part(blobs * defaults.startCount));
    pool.PrewarmTo(Connection(), part(bridges));
    pool.PrewarmTo(SplashDrop(), part(BlobComputer::SPLASH_COUNT * MERGES_IN_FLIGHT));
    if (share < 1.0f) return;
    BlobSplashParticle::PrewarmFlights(&pool.GetNode(), BlobComputer::SPLASH_COUNT * MERGES_IN_FLIGHT);
    BlobRenderer::PrewarmTwinkles(&pool.GetNode(), TWINKLING_AT_ONCE);
}

int BlobTemplates::ParticleLayer() { return PhysicsLayers2D::NameToLayer("BlobParticle"); }

Physics2DController* BlobTemplates::AddPhysics(Scene& scene) {
    Scene::BuildScope scope(scene);  // the values are in place before it wakes
    auto* physics = scene.CreateNode("Physics2DController")->AddComponent<Physics2DController>();
    physics->fixedStep = FIXED_STEP;
    physics->physicsCap = PHYSICS_CAP;
    physics->velocityIterations = VELOCITY_ITERATIONS;
    physics->positionIterations = POSITION_ITERATIONS;
    return physics;
}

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
