/*
 * Turns one trigger contact into extra blobs. OnCreate hooks the collider's event; Init dresses
 * the gate for its current multiplier and arms it. OnTriggerEnter then disarms it, hands the
 * particle's blob to Multiply and starts the shrink that ends in a despawn. The multiplier has to
 * be set before Init, which reads it for both label and colour.
 */
#include "game/level/Multiplier.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobTemplates.h"
#include "game/level/MultiplierLabel.h"
#include "game/level/MultiplierSpawner.h"

using namespace blob;

void Multiplier::FindParts() {
    if (!text) text = GetComponentInChildren<MultiplierLabel>(true);
    if (!renderer) renderer = GetComponentInChildren<SpriteRenderer>(true);
}

void Multiplier::OnCreate() {
    FindParts();
    offset = {{-1, -0.3f, 0}, {1, -0.3f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    // Init puts this size back, since an earlier use of a pooled gate ended with its scale at 0.
    initScale = GetNode().LocalScale();
    spawned.reserve(offset.size());
    if (auto* c = GetComponent<Collider2D>()) {
        trigger = c;
        triggerToken = c->OnTriggerEnter2D.Add([this](Collider2D* other) { OnTriggerEnter(other); });
    }
}

void Multiplier::OnDestroy() {
    // Token 0 means OnCreate found no collider to subscribe to.
    if (Collider2D* c = trigger.Get(); c && triggerToken) c->OnTriggerEnter2D.Remove(triggerToken);
}

void Multiplier::OnSpawn() { GetNode().SetActive(true); }
void Multiplier::OnDespawn() { GetNode().SetActive(false); }

void Multiplier::Init() {
    FindParts();  // a gate spawned while its scene is still being built is not created yet
    if (text) {
        std::string label = std::to_string(multiplier);
        label.insert(label.begin(), 'x');
        text->SetText(std::move(label));
    }
    isAvtive = true;
    GetNode().SetLocalScale(initScale);
    // The gate takes the colour of the step with its number, without the stage shift.
    if (renderer && BlobColorUtility::Instance()) {
        const auto& colors = BlobColorUtility::Instance()->Colors();
        // A multiplier of 3 takes colors[3]; a value outside the table leaves the renderer's
        // present colour.
        if (multiplier >= 0 && static_cast<std::size_t>(multiplier) < colors.size())
            renderer->SetColor(colors[static_cast<std::size_t>(multiplier)]);
    }
}

void Multiplier::OnTriggerEnter(Collider2D* other) {
    if (!isAvtive || !other) return;
    auto* particle = other->GetComponent<BlobParticle>();
    if (!particle || !particle->BlobComputer()) return;
    // Cleared before anything spawns: further particles that touch the gate during its shrink
    // return at the top instead of multiplying again.
    isAvtive = false;
    const Vector2 v = particle->Rigidbody() ? particle->Rigidbody()->Velocity() : Vector2(0);
    Multiply(*particle->BlobComputer(), v);
    if (MultiplierSpawner* owner = spawner.Get()) ++owner->gatesUsed;
    Tweens::Scale(NodePtr(), 0, SHRINK_SECONDS).SetTarget(NodePtr()).OnComplete([this] { ObjectPool::Get().Despawn(this); });
}

void Multiplier::Multiply(BlobComputer& source, const Vector2& velocity) {
    spawned.clear();
    const Vector3 centre = source.GetNode().Position();
    // With a radius of 0.4 reach is 1, so offset 0 lands 1 left of and 0.3 below the centre.
    const float reach = source.Radius() * SPREAD;
    if (multiplier == 2) {
        // One more blob, below left or below right.
        const auto k = static_cast<std::size_t>(Random::Shared().Range(0, 2));
        spawned.push_back(SpawnCopy(source, centre + offset[k] * reach, velocity));
        return;
    }
    // The clamp guards both ends: 1 or less adds none, 3 gives 2 and uses offsets 0 and 1, and 9
    // gives 8, cut to the 4 offsets there are.
    const std::size_t extra = static_cast<std::size_t>(std::clamp(multiplier - 1, 0, static_cast<int>(offset.size())));
    for (std::size_t i = 0; i < extra; ++i) spawned.push_back(SpawnCopy(source, centre + offset[i] * reach, velocity));
}

BlobComputer* Multiplier::SpawnCopy(const BlobComputer& source, const Vector3& at, const Vector2& velocity) {
    const Prefab& tmpl = blobTemplate ? *blobTemplate : BlobTemplates::Blob();
    auto* b = ObjectPool::Get().Spawn<BlobComputer>(tmpl, Vector3(at.x, at.y, 0), Quaternion(1, 0, 0, 0));
    // Multiply stores this null as it is, so readers of SpawnedBlobs have to check each entry.
    if (!b) return nullptr;
    // A pooled blob keeps its flags from its last use: set them up every time.
    b->SetSize(source.Size());
    b->SetCanMerge(false);
    b->SetIsConnectible(true);
    b->CustomStart();
    b->Activate();
    b->MergeCooldown();
    b->Disconnect();
    b->AddForce(velocity, ForceMode2D::Impulse);
    return b;
}
