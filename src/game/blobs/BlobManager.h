#pragma once
// The set of live blobs of the play field. It turns every merge into progress (points
// toward the level's target, or a door lock of the current gate), moves the camera down
// after the lowest blob, shrinks the field at stage steps, hands the field over to the
// next stage when the gate opens, and saves the field (on focus loss, on quit, and every
// 10 s of play in which it changed) to rebuild it at the next start.
//
// Lives on one node with BlobsCollisionHandler. Everything runs on the main thread; the
// points, the hand-over and the restore are routines of this component.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Singleton.h"
#include "game/blobs/BlobsMergedEvent.h"
#include "game/blobs/GameState.h"

class BlobComputer;
class BlobSplashParticle;
class SplashDrops;
class BlobsCollisionHandler;
class BlobSpawner;
class Finish;

class BlobManager : public blob::SceneSingleton<BlobManager> {
public:
    struct RangeInt {
        std::int32_t Min = 0, Max = 0;
    };
    static constexpr float SAVE_PERIOD = 10.0f;  // seconds of play between saves of a changed field

    // --- scene values
    const blob::Prefab* blobTemplate = nullptr;  // rebuilds saved blobs
    blob::Node* scoreStart = nullptr;            // the progress bar's two ends
    blob::Node* scoreEnd = nullptr;
    blob::Node* scoreValue = nullptr;            // the score display (leaderboard variant)
    RangeInt pointsPerLevelRange{20, 60};
    float maxPointsFromLevel = 10;
    float cameraYOffset = 5;
    float cameraFollowSpeed = 0.5f;
    blob::Node* camera = nullptr;
    std::string gameStatePrefName = "gameStatePrefName";

    const std::vector<BlobComputer*>& Blobs() const { return blobs; }
    blob::Event<>& OnBlobsAmountChanged() { return onBlobsAmountChanged; }
    BlobsMergedEvent& OnBlobsMerged() { return onBlobsMerged; }
    blob::Event<>& OnBlobsMerged_PlayAnim() { return onBlobsMerged_PlayAnim; }
    bool IsCameraMoving() const { return isCameraMoving; }
    std::int32_t CurrentLevelPoints() const { return currentLevelPoints; }
    std::int32_t CurrentLevelMaxPoints() const { return currentLevelMaxPoints; }
    // The start-up found the gate, computed the target and (when saving is on) restored.
    bool IsStarted() const { return started; }
    // Merges since the scene started (for traces and tools).
    std::int64_t MergeCount() const { return mergeCount; }

    // Appends the blob, hands it to the contact detection, raises the amount event.
    void AddBlob(BlobComputer* blob);
    // Takes the blob out of the list and of the contact detection; no event.
    void RemoveBlob(BlobComputer* blob);
    // At the end of every merge: a door lock or points, the merge sound, the events, and
    // under new levels the stage step at step 11.
    void OnMerge(BlobComputer* kept, BlobComputer* absorbed, const std::vector<BlobSplashParticle*>& drops);
    // Hand-over to the next stage, called by the finish gate's win routine once every lock
    // is open; FinishTransitionEnded follows once the gate has opened.
    void Finish();
    void FinishTransitionEnded();
    // The level's points target from the level number.
    void UpdateLevelMaxPoints();

    // Writes the field under gameStatePrefName now (only while saving is switched on).
    void SaveField();
    // The key a saved field that could not be read is moved to.
    std::string CorruptPrefName() const { return gameStatePrefName + ".unreadable"; }

    // The finish gate of the current stage, or none.
    ::Finish* finish = nullptr;

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    BlobsCollisionHandler* Handler();
    BlobSpawner* Spawner();
    void FindFinish();
    void ShrinkField();
    void FollowCamera();
    void CountSaveTime();
    bool OpenLock(std::int32_t size, const std::vector<BlobSplashParticle*>& drops);
    void StageStep();
    blob::Vector3 DropTarget(std::size_t index) const;
    blob::Routine StartUp();
    blob::Routine Restore();
    blob::Routine PointsRoutine(std::int32_t size, SplashDrops drops);
    blob::Routine HandOverEnd(std::uint32_t serial);
    void PrewarmRoutineFrames();
    void DropLostBlobs();
    static void FillBlobInfo(const BlobComputer& b, const blob::Node* frame, BlobInfo& info);
    blob::Routine RestoredTransition(std::vector<BlobComputer*> loaded);

    std::vector<BlobComputer*> blobs;
    BlobSpawner* blobSpawner = nullptr;
    blob::Event<> onBlobsAmountChanged;
    BlobsMergedEvent onBlobsMerged;
    blob::Event<> onBlobsMerged_PlayAnim;
    bool isCameraMoving = false;
    std::int32_t currentLevelPoints = 0;
    std::int32_t currentLevelMaxPoints = 0;
    BlobsCollisionHandler* blobsCollisionHandler = nullptr;
    bool started = false;
    bool fieldChanged = false;
    float unsavedPlayTime = 0;
    blob::EventToken skinToken = 0;
    std::uint32_t handOverSerial = 0;
    std::int64_t mergeCount = 0;
    GameState saveState;
    std::string saveText;
    // Records of blobs gone since a save, with their position buffers, for the next blobs.
    std::vector<BlobInfo> spareInfos;
};
