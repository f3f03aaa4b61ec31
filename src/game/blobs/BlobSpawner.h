#pragma once
// The launcher: loads a blob, slides it along the top of the field under the player's
// finger and drops it on release.
//
// Interface used by the field manager, the locks and the gate; the owner of this file adds
// the rest.
#include <cstdint>

#include "engine/core/Singleton.h"

class BlobSpawner : public blob::SceneSingleton<BlobSpawner> {
public:
    bool CanSpawn() const { return canSpawn; }
    void SetCanSpawn(bool v) { canSpawn = v; }
    std::int32_t BlobsSpawnCount() const { return blobsSpawnCount; }
    void SetBlobsSpawnCount(std::int32_t n) { blobsSpawnCount = n; }

    // The held blob goes one step down (never below 1), at a stage step.
    void Shrink();

    bool canSpawn = true;
    std::int32_t blobsSpawnCount = 0;
};
