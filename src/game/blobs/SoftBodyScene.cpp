/*
 * Assembles a blob field in a scene and holds the presets and helpers for filling it. Build adds
 * the physics, colours, blob manager and connection manager first, then the tube, and last the
 * dropper, outlines and trace writer that the options ask for. SpawnBlob takes a single blob from
 * the pool, and DropPoint picks where a numbered drop appears.
 */
#include "game/blobs/SoftBodyScene.h"

#include <cstdlib>

#include "engine/core/ObjectPool.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobPalette.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/ConnectionManager.h"
#include "game/blobs/FieldTraceWriter.h"
#include "game/blobs/SoftBodyDropper.h"
#include "game/blobs/SoftBodyOutlines.h"
#include "game/blobs/Wall.h"

using namespace blob;

std::vector<std::int32_t> SoftBodyScene::DemoDrops() {
    return {1, 1, 2, 1, 3, 1, 2, 2, 1, 4, 1, 1, 3, 2, 1, 2};
}

SoftBodySceneOptions SoftBodyScene::DemoOptions() {
    SoftBodySceneOptions o;
    o.drops = DemoDrops();
    o.tubeHeight = 28;
    // Sixteen drops 24 frames apart span at least 360 frames from first to last, which leaves over
    // 500 of the 900 for merging and settling.
    o.dropEveryFrames = 24;
    o.outlines = true;
    // For a look at the simulation under the bodies: BLOBMERGE_RING_LINES=1.
    const char* rings = std::getenv("BLOBMERGE_RING_LINES");
    // Unset gives null and counts as off; a value that starts with 1 turns the rings on.
    o.ringLines = rings && rings[0] == '1';
    return o;
}

Vector2 SoftBodyScene::DropPoint(const SoftBodySceneOptions& o, std::int32_t n) {
    // Sides take turns, so a drop need not wait for the one before it to get out of the way.
    static constexpr float lanes[] = {-0.48f, 0.48f, -0.4f, 0.52f, -0.5f, 0.44f};
    // The six lanes repeat, and n must not be negative. Drop 7 takes lane 1, so x = 0.48 * 5 = 2.4
    // in a tube of half-width 5.
    const float lane = lanes[static_cast<std::size_t>(n) % std::size(lanes)];
    return {lane * o.tubeHalfWidth, o.tubeHeight - 4.0f};
}

BlobComputer* SoftBodyScene::SpawnBlob(std::int32_t size, const Vector2& at) {
    auto* b = ObjectPool::Get().Spawn<BlobComputer>(BlobTemplates::Blob(), Vector3(at, 0), Quaternion(1, 0, 0, 0));
    // Callers must be ready for null when the pool hands out no blob.
    if (!b) return nullptr;
    // A pooled blob keeps its flags from its last use: set them up every time.
    b->SetSize(size);
    b->SetCanMerge(false);
    b->SetIsConnectible(true);
    b->CustomStart();
    b->Activate();
    return b;
}

namespace {

Node* Block(Scene& scene, const char* name, Vector2 centre, Vector2 size, bool sticky) {
    Node* n = scene.CreateNode(name);
    n->SetPosition(Vector3(centre, 0));
    n->AddComponent<BoxCollider2D>()->SetSize(size);
    if (sticky) n->AddComponent<Wall>();
    return n;
}

void BuildTube(Scene& scene, const SoftBodySceneOptions& o) {
    const float w = o.tubeHalfWidth, t = o.wallThickness, h = o.tubeHeight;
    // The blocks lie outside the inner measures, with their inner faces at y = 0 and x = -w and w.
    // For w = 5 and t = 2 the floor is 14 wide and centred at y = -1, reaching under both walls so
    // the corners are closed.
    Block(scene, "Floor", {0, -0.5f * t}, {2 * (w + t), t}, false);
    Block(scene, "LeftWall", {-w - 0.5f * t, 0.5f * h}, {t, h}, o.stickyWalls);
    Block(scene, "RightWall", {w + 0.5f * t, 0.5f * h}, {t, h}, o.stickyWalls);
}

}  // namespace

void SoftBodyScene::Build(Scene& scene, const SoftBodySceneOptions& o) {
    // The stepper first: it steps before the blobs push, so each push meets the next step.
    BlobTemplates::AddPhysics(scene);

    Node* colors = scene.CreateNode("BlobColorUtility");
    auto* palette = colors->AddComponent<BlobColorUtility>();
    BlobPalette::Load(BlobPalette::DefaultPath(), *palette);
    palette->ChangeSkin(0);

    Node* field = scene.CreateNode("BlobManager");
    // Must share the manager's node, since the sweep's checker looks for it there and skips its
    // listing checks when there is none.
    if (o.merging) field->AddComponent<BlobsCollisionHandler>();
    field->AddComponent<BlobManager>();
    scene.CreateNode("ConnectionManager")->AddComponent<ConnectionManager>()->blobConnectionTemplate =
        &BlobTemplates::Connection();

    BuildTube(scene, o);
    // The dropper keeps its own copy of the options, so the caller's may go away after Build.
    if (!o.drops.empty()) scene.CreateNode("Dropper")->AddComponent<SoftBodyDropper>()->options = o;
    if (o.outlines) scene.CreateNode("Outlines")->AddComponent<SoftBodyOutlines>()->Frame(o);
    if (!o.tracePath.empty()) scene.CreateNode("Trace")->AddComponent<FieldTraceWriter>()->Open(o.tracePath);
}
