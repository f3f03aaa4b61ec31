#pragma once
// The merge offer on the playing screen: it picks the biggest pair of equal blobs among
// the N biggest sizes of the field (N = AmountOfBiggestBlobsToHighlight, at least
// MinPlopFuseSizeForRV), makes both twinkle and shows the rewarded merge button. Once the
// video is watched it pulls the two together, with a force that ramps up over
// m_DurationToMax, pushing other blobs out of the way between them, until they merge or
// cancelDelay seconds have passed; the merge itself is the normal contact merge.
//
// Lives on a node of its own (not under a panel), so a pull never stops half-way with a
// closing screen. The pull pushes on the physics steps the physics controller runs.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/blobs/PhysicsStepGate.h"

namespace blob { class Collider2D; }
class BlobComputer;
class BlobSpawner;
class Physics2DController;
class RVBTN_MergeBigBlob;
class RvPanel;

class UiViewHandler : public blob::Component {
public:
    struct RangeFloat {
        float Min = 3, Max = 12;
    };
    static constexpr float CLOSE_DISTANCE = 3.5f;  // centres nearer than this: clear the gap
    static constexpr int RESULTS = 20;

    // --- authored
    RangeFloat m_ParticleAttractionForceRange;
    RVBTN_MergeBigBlob* m_RvMergeButton = nullptr;
    RvPanel* m_RvPanel = nullptr;  // not read

    // --- state
    float m_ParticleAttractionForce = 3;
    float m_DurationToMax = 5;
    float cancelDelay = 8;
    float rewardStartTime = 0;
    BlobComputer* blobA = nullptr;
    BlobComputer* blobB = nullptr;
    bool isMerging = false;
    BlobSpawner* blobSpawner = nullptr;
    std::uint32_t layerMask = 0;

    void Reward();
    void HighlightMergeableBlobs(bool _IsActive);
    void HighlightMergeableBlobs(BlobComputer* _A, BlobComputer* _B, bool _IsActive);
    // The field's blob count changed: choose the pair again.
    void OnBlobsAmountChanged();

protected:
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool Live(const BlobComputer* b) const;
    bool PullGoesOn() const;
    void Pull();
    void PushAsideBetween();
    void EndPull();

    std::vector<BlobComputer*> sorted;  // the field's blobs, largest first (reused)
    std::array<blob::Collider2D*, RESULTS> results{};
    Physics2DController* physics = nullptr;
    PhysicsStepGate stepGate;
    blob::EventToken amountToken = 0, mergeToken = 0, rewardToken = 0;
};
