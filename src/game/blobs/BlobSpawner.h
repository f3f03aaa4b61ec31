#pragma once
// The launcher: loads a blob, slides it along the top of the field under the player's
// finger (or turns an aim line, in the alternative control) and drops it on release.
// It rides down with the camera, keeping the height above it it had on creation.
//
// Other parts switch `canSpawn` (hand-over, reshuffle, assisted merge, wording panel);
// while it is off no blob loads, the held blob and the aim line are hidden and nothing
// drops. Drops need the level to be playing; loading does not.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "game/blobs/LauncherAds.h"

namespace blob {
class LineRenderer;
}
class BlobComputer;

class BlobSpawner : public blob::SceneSingleton<BlobSpawner> {
public:
    // --- scene values
    const blob::Prefab* blobTemplate = nullptr;         // pooled, every ordinary blob
    std::int32_t blobMaxSize = 3;                       // largest randomly loaded step
    const blob::Prefab* rainbowBlobTemplate = nullptr;  // made fresh for each rainbow blob
    float inputScale = 5;       // units of travel per inch of finger movement
    float maxX = 2;             // half-width of the travel
    float maxAngle = 45;        // degrees, alternative control
    float angleInputScale = 100;  // degrees per inch, alternative control
    float cooldown = 0.5f;      // seconds between a drop and the next load
    blob::LineRenderer* aimLine = nullptr;  // a child of the launcher, pointing down
    float downForce = 5;
    float downDuration = 0.5f;
    bool rotate = false;        // the camera yaws and slides with the launcher
    blob::Node* camera = nullptr;
    float angle = 0;            // camera yaw at either end of the travel, degrees
    float xOffset = 0;          // camera sideways shift at either end of the travel

    // --- state
    bool canDrop = true;  // off while a big blob flies in
    bool canSpawn = true;
    bool m_canMove = false;
    BlobComputer* currentBlob = nullptr;
    float nextSpawnTime = 0;
    float yOffset = 0;  // height above the camera, measured on creation
    float currentAngle = 0;
    std::int32_t blobsSpawnCount = 0;
    bool SpawningRainbowBlob = false;
    std::int32_t Level_ShootCount = 0;
    std::int32_t oppoSpawnSize = 0;
    blob::Event<BlobComputer*> OnBlobSpawn;

    bool CanSpawn() const { return canSpawn; }
    void SetCanSpawn(bool v) { canSpawn = v; }
    std::int32_t BlobsSpawnCount() const { return blobsSpawnCount; }
    void SetBlobsSpawnCount(std::int32_t n) { blobsSpawnCount = n; }
    std::int32_t GetLevel_ShootCount() const { return Level_ShootCount; }
    void SetLevel_ShootCount(std::int32_t n) { Level_ShootCount = n; }
    BlobComputer* CurrentBlob() const { return currentBlob; }
    bool CanMove() const { return m_canMove; }

    // Replace the held blob (nothing without one); neither raises OnBlobSpawn.
    void SpawnRaibowBlob();
    void UpgradeSpawnedBlob(std::int32_t upgradeSize);
    // The held blob goes one step down (never below 1), at a stage step.
    void Shrink();

    // The finish gate's closed locks: exactly one left; the largest one's size.
    bool IsGoalInLast() const;
    std::int32_t GetBigBlobGoal() const;

    // Input handlers (attached to InputManager on creation; public for tests and tools).
    void OnInputStart(blob::Vector2 position);
    void OnInputMove(blob::Vector2 delta);
    void OnInputEnd(blob::Vector2 position);

    // The advertising seen by the launcher; none bound: no advertisement after a drop.
    static void BindAds(LauncherAds* ads) { s_ads = ads; }

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadBlob();
    BlobComputer* TakeBlob(std::int32_t size);
    void HideCurrentBlob();
    void ReplaceHeld(std::int32_t size, const blob::Color& tint);
    void ShowAimLine(bool visible);
    void TintAimLine(const blob::Color& c);
    void ShowHeld();
    void Drop();
    static void PlaceBodiesAtNodes(BlobComputer* b);
    void AdAfterDrop(std::int32_t droppedSize);
    float HeldRadius() const;
    void ClampX();
    void UpdateCamera();
    blob::Color AssociatedColor(std::int32_t index) const;
    blob::Routine BigBlobArrival(std::int32_t size, blob::Vector3 from);

    bool aimVisible = false;
    blob::Tween flight;
    blob::EventToken startToken = 0, moveToken = 0, endToken = 0, levelInitToken = 0, skinToken = 0, lockToken = 0;
    static inline LauncherAds* s_ads = nullptr;
};
