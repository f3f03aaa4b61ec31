/*
 * Assembles a stage's node tree from plain data. Build makes the root and hands it to helpers for
 * walls, obstacles and gate, which put colliders and behaviours on unscaled nodes and leave the
 * shapes to StageVisual children. BuildLockDisplay returns its parts in a StageLockDisplay, which
 * BuildLock wires into the lock's components. LevelBehaviour comes near the end because it takes
 * nodes made earlier. Common meshes and materials are function-local statics shared between
 * stages.
 */
#include "game/level/StageBuilder.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/MeshRenderer.h"
#include "game/blobs/Wall.h"
#include "game/level/DoorLock_SubGoal.h"
#include "game/level/Finish.h"
#include "game/level/LevelBehaviour.h"
#include "game/level/LockAnimator.h"
#include "game/level/LookAtCamera.h"
#include "game/level/Rotate.h"
#include "game/level/RotateByY.h"
#include "game/level/StageTemplates.h"
#include "game/level/Wobble.h"
#include "game/level/WorldText.h"
#include "game/level/ZoningManager.h"
#include "game/level/ZoningSurfaces.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

constexpr float STAGE_LEAF_THICKNESS = 0.7f;
constexpr float STAGE_LOCK_SPACING = 2.8f;
constexpr float STAGE_LOCK_Z = -1.4f;       // in front of the field, toward the camera
constexpr float STAGE_SPINNER_Z = 1.2f;     // behind the blobs
constexpr float STAGE_BACKGROUND_Z = 2.5f;

// Built on first use and shared by the box-shaped parts; with an edge of 1, a child's scale is its
// size in units.
const MeshRef& StageCube() {
    static const MeshRef m = Mesh::Cube(1);
    return m;
}
const MeshRef& StageSphere() {
    // Radius 0.5 makes the diameter 1, so here too the scale reads as the size.
    static const MeshRef m = Mesh::Sphere(0.5f, 20);
    return m;
}

MaterialRef StageMaterial(const char* name, Color c, float gloss) {
    return StageBuilder::SurfaceMaterial(name, c, gloss);
}
const MaterialRef& LeafMaterial() {
    // Shared by the leaves of all stages: a colour set on this material would show on every one of
    // them.
    static const MaterialRef m = StageMaterial("gate leaf", Color::FromHex(0xB07845), 0.3f);
    return m;
}
const MaterialRef& MetalMaterial() {
    static const MaterialRef m = StageMaterial("lock metal", Color::FromHex(0xC9CED6), 0.8f);
    return m;
}
const MaterialRef& PegMaterial() {
    static const MaterialRef m = StageMaterial("peg", Color::FromHex(0xFFFFFF), 0.6f);
    return m;
}
const MaterialRef& PaddleMaterial() {
    static const MaterialRef m = StageMaterial("paddle", Color::FromHex(0x44475A), 0.4f);
    return m;
}
const MaterialRef& SpinnerMaterial() {
    static const MaterialRef m = StageMaterial("spinner", Color::FromHex(0xFFFFFF, 0.55f), 0.0f);
    return m;
}
const MaterialRef& StarMaterial() {
    static const MaterialRef m = StageMaterial("reward star", Color::FromHex(0xFFC83D), 0.7f);
    return m;
}

// A mesh on a child node, so the parent keeps scale 1 for its colliders.
MeshRenderer* StageVisual(Scene& s, Node* parent, const char* name, const MeshRef& mesh, const MaterialRef& material,
                     Vector3 at, Vector3 scale) {
    Node* n = s.CreateNode(name, parent);
    n->SetLocalPosition(at);
    n->SetLocalScale(scale);
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMesh(mesh);
    r->SetSharedMaterial(material);
    return r;
}

Node* StagePoint(Scene& s, Node* parent, const char* name, Vector3 at) {
    Node* n = s.CreateNode(name, parent);
    n->SetLocalPosition(at);
    return n;
}

// ---------------------------------------------------------------- field

void BuildWalls(Scene& s, Node* root, const StageField& f, const ZoningData& theme) {
    const float t = f.wallThickness, top = f.wallAbove, bottom = -f.height;
    // With wallAbove 2 and height 20 the wall runs from 2 down to -20, so h is 22 and its centre
    // cy is -9.
    const float h = top - bottom, cy = 0.5f * (top + bottom);
    for (int side : {-1, 1}) {
        // The centre lies half a thickness outside the field, which puts the inner face exactly at
        // halfWidth: for 5 and a thickness of 1, the centre is at 5.5 and the face at 5.
        Node* w = StagePoint(s, root, side < 0 ? "LeftWall" : "RightWall", {side * (f.halfWidth + 0.5f * t), cy, 0});
        w->AddComponent<BoxCollider2D>()->SetSize({t, h});
        w->AddComponent<Wall>();
        w->AddComponent<WallVisual>();
        StageVisual(s, w, "Mesh", StageCube(), theme.WallMaterial, {0, 0, 0}, {t, h, 3});
    }
    Node* bg = StagePoint(s, root, "Background", {0, cy, STAGE_BACKGROUND_Z});
    bg->AddComponent<Background>();
    // The extra 10 lets the sheet reach 5 units past the outer face of each wall.
    StageVisual(s, bg, "Sheet", StageCube(), theme.BackgroundMaterial, {0, 0, 0}, {2 * (f.halfWidth + t) + 10, h, 0.1f});
}

void BuildPeg(Scene& s, Node* parent, const StagePeg& p) {
    Node* n = StagePoint(s, parent, "Peg", {p.x, p.y, 0});
    n->AddComponent<CircleCollider2D>()->SetRadius(p.r);
    // Scaled to the collider's diameter across the field, with a fixed depth that the 2D physics
    // does not see.
    StageVisual(s, n, "Mesh", StageSphere(), PegMaterial(), {0, 0, 0}, Vector3(2 * p.r, 2 * p.r, 1.2f));
}

void BuildPaddle(Scene& s, Node* parent, const StagePaddle& p) {
    Node* n = StagePoint(s, parent, "Paddle", {p.x, p.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    // Kinematic, so blobs hitting the paddle cannot push it off its place or slow the turn that
    // Rotate gives it.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    n->AddComponent<BoxCollider2D>()->SetSize({p.length, 0.45f});
    n->AddComponent<Rotate>()->speed = p.speed;
    StageVisual(s, n, "Blade", StageCube(), PaddleMaterial(), {0, 0, 0}, {p.length, 0.45f, 1.0f});
    StageVisual(s, n, "Hub", StageSphere(), PegMaterial(), {0, 0, -0.3f}, Vector3(0.6f));
}

void BuildSpinner(Scene& s, Node* parent, const StageSpinner& p) {
    Node* n = StagePoint(s, parent, "Spinner", {p.x, p.y, STAGE_SPINNER_Z});
    n->AddComponent<RotateByY>()->speed = p.speed;
    // A bar reaches out to both sides of the centre, so three of them at 0, 60 and 120 degrees
    // make six even petals.
    for (int i = 0; i < 3; ++i) {
        MeshRenderer* petal = StageVisual(s, n, "Petal", StageCube(), SpinnerMaterial(), {0, 0, 0},
                                     {2 * p.size, 0.35f * p.size, 0.05f});
        petal->GetNode().SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
    }
}

// ---------------------------------------------------------------- gate

Node* BuildLeaf(Scene& s, Node* gate, const char* hinge, const char* part, float x, float yaw, float length) {
    Node* h = StagePoint(s, gate, hinge, {x, 0, 0});
    // Yaw 0 lets the board run toward +X and yaw 180 toward -X. From hinges at -5 and 5 with a
    // length of 5, the two leaves meet at x = 0.
    h->SetLocalEulerAngles({0, yaw, 0});
    // The part sits on the hinge and the board is shifted by half its length, so turning the
    // returned node swings the leaf about its edge, not its middle.
    Node* leaf = StagePoint(s, h, part, {0, 0, 0});
    Node* box = StagePoint(s, leaf, "Board", {0.5f * length, 0, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({length, STAGE_LEAF_THICKNESS});
    StageVisual(s, box, "Mesh", StageCube(), LeafMaterial(), {0, 0, 0}, {length, STAGE_LEAF_THICKNESS, 2.4f});
    return leaf;
}

// What BuildLock needs from one finished display; the pointers are borrowed from the scene's
// nodes.
struct StageLockDisplay {
    Node* root = nullptr;
    MeshRenderer* body = nullptr;
    WorldText* text = nullptr;
    Rigidbody3D* physics = nullptr;
    Node* liquid = nullptr;
};

// A padlock: a case with the number and a gauge, and a shackle that breaks off on its own.
StageLockDisplay BuildLockDisplay(Scene& s, Node* lock, const char* name, bool reward, const MaterialRef& liquid) {
    StageLockDisplay d;
    d.root = StagePoint(s, lock, name, {0, 0, 0});
    Node* body = StagePoint(s, d.root, "Body", {0, 0, 0});
    d.physics = body->AddComponent<Rigidbody3D>();
    d.physics->SetMass(1);
    d.body = StageVisual(s, body, "Case", StageCube(), MetalMaterial(), {0, 0, 0}, {1.5f, 1.2f, 0.6f});
    // The pivot lies on the gauge's bottom edge and the mesh is raised by half its height, so
    // scaling the pivot in Y moves the level and leaves the bottom in place. At z -0.32 the gauge
    // stands just proud of the case, whose front is at -0.3.
    Node* pivot = StagePoint(s, body, "Liquid", {0, -0.5f, -0.32f});
    StageVisual(s, pivot, "Mesh", StageCube(), liquid, {0, 0.5f, 0}, {1.25f, 1.0f, 0.04f});
    d.liquid = pivot;
    // In front of the gauge, whose face is at z -0.34, so the liquid does not hide the number.
    Node* label = StagePoint(s, body, "Label", {0, -0.02f, -0.4f});
    d.text = label->AddComponent<WorldText>();
    d.text->height = 0.55f;
    // A sibling of the body with a Rigidbody3D of its own; as a child it would follow the case
    // instead of parting from it.
    Node* shackle = StagePoint(s, d.root, "Shackle", {0, 0.6f, 0.05f});
    auto* sp = shackle->AddComponent<Rigidbody3D>();
    sp->SetMass(0.3f);
    for (float x : {-0.45f, 0.45f}) StageVisual(s, shackle, "Post", StageCube(), MetalMaterial(), {x, 0.3f, 0}, {0.18f, 0.6f, 0.18f});
    StageVisual(s, shackle, "Bar", StageCube(), MetalMaterial(), {0, 0.62f, 0}, {1.08f, 0.18f, 0.18f});
    if (reward) {
        // The sub-goal look: a star on the case, the promise of a big blob.
        Node* star = StagePoint(s, body, "Star", {0.62f, 0.5f, -0.35f});
        star->AddComponent<RotateByY>()->speed = 90;
        // Two squares crossed at 45 degrees read as a star with eight points.
        for (float a : {0.0f, 45.0f})
            StageVisual(s, star, "Ray", StageCube(), StarMaterial(), {0, 0, 0}, {0.42f, 0.42f, 0.08f})
                ->GetNode()
                .SetLocalEulerAngles({0, 0, a});
    }
    return d;
}

}  // namespace

// Makes a new material on each call, so a caller that wants to share one has to keep the result. A
// colour with alpha below 1 moves to render queue 3000 to be blended over what is already drawn.
MaterialRef StageBuilder::SurfaceMaterial(const std::string& name, const Color& color, float gloss) {
    auto m = std::make_shared<Material>("Standard", name);
    m->SetMainColor(color);
    m->SetFloat("_Glossiness", gloss);
    if (color.a < 1) m->SetRenderQueue(3000);
    return m;
}

Node* StageBuilder::BuildLock(Scene& s, Node* parent, std::int32_t size, const Vector3& at) {
    Node* n = StagePoint(s, parent, "Lock", at);
    // Made per lock, unlike the shared statics above, so that recolouring or filling one lock
    // leaves the others alone. Both displays of the lock use the same pair.
    auto liquid = SurfaceMaterial("lock liquid", Color::White(), 0.5f);
    auto rim = SurfaceMaterial("lock rim", Color::White(), 0.9f);
    StageLockDisplay main = BuildLockDisplay(s, n, "MainDisplay", false, liquid);
    StageLockDisplay sub = BuildLockDisplay(s, n, "SubDisplay", true, liquid);
    auto* animator = n->AddComponent<LockAnimator>();
    auto* wobble = n->AddComponent<Wobble>();
    wobble->inner = liquid;
    wobble->outter = rim;
    wobble->fillRange = {0, 1};
    // Both displays are built and wired either way; the switch picks which gauge Wobble drives.
    const bool subGoal = RemoteConfigLoader::AbTestConfig().SubGoal;
    wobble->liquid = subGoal ? sub.liquid : main.liquid;
    // The rim hangs under the body so that it moves with the case. The lookup relies on the node
    // name given in BuildLockDisplay.
    for (const StageLockDisplay* d : {&main, &sub})
        StageVisual(s, d->root->Find("Body"), "Rim", StageCube(), rim, {0, 0.64f, -0.2f}, {1.55f, 0.1f, 0.25f});
    n->AddComponent<LookAtCamera>();
    auto* lock = n->AddComponent<DoorLock_SubGoal>();
    lock->size = size;
    lock->scaleRange = {0.75f, 1.35f};
    lock->lockBody = main.body;
    lock->text = main.text;
    lock->m_SubLockBody = sub.body;
    lock->m_SubText = sub.text;
    lock->m_SubPhysicsBody = sub.physics;
    lock->m_SubAnimator = animator;
    lock->m_MainLockDisplay = main.root;
    lock->m_SubLockDisplay = sub.root;
    return n;
}

// The themes list must not be empty, and the records it points to must outlive the stage, since
// ZoningManager is given the same pointers.
Node* StageBuilder::Build(Scene& s, Node* parent, const StageDef& def, const StageField& f,
                          const std::vector<const ZoningData*>& themes) {
    Node* root = s.CreateNode(def.name, parent);
    StagePoint(s, root, "Beginning", {0, 0, 0});
    StagePoint(s, root, "Ending", {0, -f.height, 0});
    // The index wraps around: theme 5 with three themes uses entry 2.
    const ZoningData& theme = *themes[static_cast<std::size_t>(def.theme) % themes.size()];
    BuildWalls(s, root, f, theme);

    Node* obstacles = StagePoint(s, root, "Obstacles", {0, 0, 0});
    for (const StagePeg& p : def.pegs) BuildPeg(s, obstacles, p);
    for (const StagePaddle& p : def.paddles) BuildPaddle(s, obstacles, p);
    for (const StageSpinner& p : def.spinners) BuildSpinner(s, obstacles, p);

    Node* gate = StagePoint(s, root, "Finish", {0, f.gateY, 0});
    auto* finish = gate->AddComponent<Finish>();
    finish->PartL = BuildLeaf(s, gate, "HingeL", "PartL", -f.halfWidth, 0, f.halfWidth);
    finish->PartR = BuildLeaf(s, gate, "HingeR", "PartR", f.halfWidth, 180, f.halfWidth);
    Node* locks = StagePoint(s, gate, "Locks", {0, -f.lockDrop, STAGE_LOCK_Z});
    const float n = static_cast<float>(def.locks.size());
    // Centres the row on the gate: two locks stand at -1.4 and 1.4, three at -2.8, 0 and 2.8.
    for (std::size_t i = 0; i < def.locks.size(); ++i)
        BuildLock(s, locks, def.locks[i], {(static_cast<float>(i) - 0.5f * (n - 1)) * STAGE_LOCK_SPACING, 0, 0});

    auto* behaviour = root->AddComponent<LevelBehaviour>();
    // Walls, background and the two joining points are left out of levelParts; a new obstacle
    // placed under the obstacles node is covered without a change here.
    for (Node* part : {finish->PartL, finish->PartR, locks, obstacles}) behaviour->levelParts.emplace_back(part);
    auto* zoning = root->AddComponent<ZoningManager>();
    zoning->m_ZoningDatas = themes;
    return root;
}
