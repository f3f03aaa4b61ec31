#pragma once
// The set of live blobs of the play field. Registration lives here; the points, door
// locks, camera, stage steps and saving come with the rest of the field manager.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/blobs/BlobsMergedEvent.h"

class BlobComputer;
class BlobSplashParticle;
class BlobsCollisionHandler;
class Finish;

class BlobManager : public blob::SceneSingleton<BlobManager> {
public:
    const std::vector<BlobComputer*>& Blobs() const { return blobs; }
    blob::Event<>& OnBlobsAmountChanged() { return onBlobsAmountChanged; }
    BlobsMergedEvent& OnBlobsMerged() { return onBlobsMerged; }
    blob::Event<>& OnBlobsMerged_PlayAnim() { return onBlobsMerged_PlayAnim; }

    // Appends the blob, hands it to the contact detection, raises the amount event.
    void AddBlob(BlobComputer* blob);
    // Takes the blob out of the list and of the contact detection; no event.
    void RemoveBlob(BlobComputer* blob);
    // After every merge: the contact detection moves the kept blob up a group, then the
    // amount and merge events follow.
    void OnMerge(BlobComputer* kept, BlobComputer* absorbed, const std::vector<BlobSplashParticle*>& drops);
    // Hand-over to the next stage, called by the finish gate's win routine once every lock
    // is open; FinishTransitionEnded follows once the gate has opened.
    void Finish();
    void FinishTransitionEnded();

    // The finish gate of the current stage, or none.
    ::Finish* finish = nullptr;

protected:
    void OnCreate() override;

private:
    BlobsCollisionHandler* Handler();

    std::vector<BlobComputer*> blobs;
    blob::Event<> onBlobsAmountChanged;
    BlobsMergedEvent onBlobsMerged;
    blob::Event<> onBlobsMerged_PlayAnim;
    BlobsCollisionHandler* collisionHandler = nullptr;
};
