#pragma once
// A multiplier gate (x2 .. x5), lent by the object pool. The first blob particle that
// enters its trigger while it is active multiplies its blob: value m adds m - 1 blobs of
// the same step around it, carrying the particle's velocity; then the gate shrinks away
// in 0.3 s and goes back to the pool. Values above 5 add at most four blobs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"

namespace blob { class Collider2D; class SpriteRenderer; }
class BlobComputer;
class MultiplierLabel;

class MultiplierSpawner;

class Multiplier : public blob::Component, public blob::Spawnable {
public:
    static constexpr float SPREAD = 2.5f;          // offsets are in radii of the blob times this
    static constexpr float SHRINK_SECONDS = 0.3f;

    std::int32_t multiplier = 2;
    const blob::Prefab* blobTemplate = nullptr;  // none: the game's blob template
    bool isAvtive = true;
    MultiplierLabel* text = nullptr;
    blob::SpriteRenderer* renderer = nullptr;
    std::vector<blob::Vector3> offset;
    blob::Vector3 initScale{1};
    blob::Weak<MultiplierSpawner> spawner;  // told when the gate multiplies a blob

    std::int32_t MultiplierValue() const { return multiplier; }
    void SetMultiplierValue(std::int32_t v) { multiplier = v; }

    void Init();
    void OnSpawn() override;
    void OnDespawn() override;
    // A collider entered the trigger (the trigger's handler; public for tests).
    void OnTriggerEnter(blob::Collider2D* other);
    // The blobs the last multiplication made.
    const std::vector<BlobComputer*>& SpawnedBlobs() const { return spawned; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FindParts();
    void Multiply(BlobComputer& source, const blob::Vector2& velocity);
    BlobComputer* SpawnCopy(const BlobComputer& source, const blob::Vector3& at, const blob::Vector2& velocity);

    blob::Weak<blob::Collider2D> trigger;
    blob::EventToken triggerToken = 0;
    std::vector<BlobComputer*> spawned;
};
