/*
 * Counts launcher spawns and places a gate when enough have passed. OnCreate switches the
 * component on, prepares the value table and draws the first period; Attach subscribes to the
 * launcher. From then on OnBlobSpawn drives the work: it counts, and either calls CreateGate or
 * moves the active gate. CreateGate and ResetCounter both move lastSpawnCount, the baseline that
 * the period is measured from.
 */
#include "game/level/MultiplierSpawner.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/blobs/BlobSpawner.h"
#include "game/level/Multiplier.h"
#include "game/level/MultiplierLabel.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

const Prefab& MultiplierSpawner::DefaultGateTemplate() {
    static const Prefab gate{"Multiplier", [](Scene& scene, Node* parent) {
        Node* n = scene.CreateNode("Multiplier", parent);
        auto* box = n->AddComponent<BoxCollider2D>();
        box->SetSize({3.2f, 0.9f});
        box->SetIsTrigger(true);
        Node* bar = scene.CreateNode("Sprite", n);
        // The bar lies slightly behind the gate's plane and the label slightly in front, so the
        // digits stay clear of it.
        bar->SetLocalPosition({0, 0, 0.05f});
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "gate";
        sprite->size = {3.2f, 0.9f};
        auto* barRenderer = bar->AddComponent<SpriteRenderer>();
        barRenderer->SetSprite(sprite);
        barRenderer->SetColor(Color::FromHex(0x3DBEFF, 0.85f));  // until Init colours it by value
        Node* label = scene.CreateNode("Text", n);
        label->SetLocalPosition({0, 0, -0.05f});
        label->AddComponent<MultiplierLabel>()->height = 0.7f;
        n->AddComponent<Multiplier>();
        return n;
    }};
    return gate;
}

void MultiplierSpawner::OnCreate() {
    // Leaving before isActive is set also keeps Start from attaching.
    if (!RemoteConfigLoader::AbTestConfig().UseMultipliers) return;
    isActive = true;
    // Weights become a cumulative distribution whose last row holds 1.
    float sum = 0;
    for (const auto& row : multiplierWithProbabilities) sum += row.probability;
    float running = 0;
    for (auto& row : multiplierWithProbabilities) {
        // Weights 3 and 1 become 0.75 and 1. With a sum of 0 the rows hold 0, CreateGate picks
        // none and the gate keeps the value it had.
        row.probability = sum > 0 ? row.probability / sum + running : 0;
        running = row.probability;
    }
    period = DrawPeriod();
    Attach();
}

// The launcher may come after the spawner in the scene: then on the first frame.
void MultiplierSpawner::Start() {
    if (isActive) Attach();
}

void MultiplierSpawner::Attach() {
    // A token means the handler is in place; a second one from Start would count each spawn twice.
    if (spawnToken) return;
    BlobSpawner* launcher = BlobSpawner::Instance();
    if (!launcher) return;
    this->launcher = launcher;
    spawnToken = launcher->OnBlobSpawn.Add([this](BlobComputer* b) { OnBlobSpawn(b); });
}

void MultiplierSpawner::OnDestroy() {
    if (BlobSpawner* l = launcher.Get(); l && spawnToken) l->OnBlobSpawn.Remove(spawnToken);
    spawnToken = 0;
}

std::int32_t MultiplierSpawner::DrawPeriod() const {
    return Random::Shared().RangeInclusive(periodRange.Min, periodRange.Max);
}

Multiplier* MultiplierSpawner::ActiveGate() const {
    Multiplier* gate = currentMultiplier.Get();
    // A despawned gate fails on its inactive node, and one that is still shrinking after use fails
    // on isAvtive.
    return gate && gate->GetNode().ActiveSelf() && gate->isAvtive ? gate : nullptr;
}

void MultiplierSpawner::OnBlobSpawn(BlobComputer*) {
    if (!isActive) return;
    // A rainbow blob restarts the count and takes an active gate away before it is counted.
    if (BlobSpawner* l = launcher.Get(); l && l->SpawningRainbowBlob) ResetCounter();
    ++spawnCount;
    Multiplier* gate = ActiveGate();
    // With a baseline of 5 and a period of 3, spawn 8 is the first to qualify. The count runs on
    // under an active gate, so one used after that is replaced on the next spawn.
    if (spawnCount - lastSpawnCount >= period && !gate) {
        CreateGate();
    } else if (gate) {
        const Vector3 p = gate->GetNode().Position();
        gate->GetNode().SetPosition({p.x, GetNode().Position().y, p.z});
    }
}

void MultiplierSpawner::CreateGate() {
    const Prefab& tmpl = multiplierTemplate ? *multiplierTemplate : DefaultGateTemplate();
    const float x = Random::Shared().Range(-maxX, maxX);
    auto* gate = ObjectPool::Get().Spawn<Multiplier>(tmpl, {x, GetNode().Position().y, 0}, Quaternion(1, 0, 0, 0));
    if (!gate) return;
    const float r = Random::Shared().Range(0.0f, 1.0f);
    for (const auto& row : multiplierWithProbabilities) {
        // The first share above r wins: with shares 0.75 and 1, r = 0.5 gives x2 and r = 0.8 gives
        // x3.
        if (row.probability > r) {
            gate->SetMultiplierValue(row.multiplier);
            break;
        }
    }
    // Has to follow the value, or a pooled gate would show the label and colour of its last use.
    gate->Init();
    gate->spawner = this;
    currentMultiplier = gate;
    ++gatesCreated;
    lastSpawnCount = spawnCount;
    period = DrawPeriod();
}

void MultiplierSpawner::ResetCounter() {
    // The total stays and the baseline moves: a rainbow blob arriving at count 7 sets it to 7,
    // then counts as the first of the new period.
    lastSpawnCount = spawnCount;
    if (Multiplier* gate = ActiveGate()) ObjectPool::Get().Despawn(gate);
}
