#pragma once
// Merge combos: after a merge, the blob that grew is the chain blob for `chainMaxTime`
// seconds and is pulled toward the nearest blob of its new step, so that it is likely to
// merge again. Each merge of the chain blob within that time grows the chain, adds the
// combo's extra points, shows the combo effect and raises OnComboTriggered(chainLength).
// Runs only with the remote switch Combo on; read on creation.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Singleton.h"
#include "game/blobs/ComboData.h"

class BlobComputer;
class BlobsCollisionHandler;

class ComboManager : public blob::SceneSingleton<ComboManager> {
public:
    static constexpr float COMBO_IN_PROGRESS_SECONDS = 2.0f;
    static constexpr float radiusScaler = 4.0f;
    static constexpr std::int32_t updatePeriod = 2;

    // --- scene values (set before the component wakes)
    ComboData m_ComboData;
    const blob::Prefab* m_ComboFx = nullptr;  // none: no effect
    float chainMaxTime = 0.75f;
    float gravityForce = 10.0f;

    // --- state
    float lastMergeTime = 0;
    std::int32_t chainLength = 0;
    std::int32_t combosTriggered = 0;  // in this scene, for the trace
    blob::Weak<BlobComputer> lastChainBlob;
    blob::Weak<BlobComputer> closestBlob;

    blob::Event<std::int32_t> OnComboTriggered;

    // True for 2 s after the last chain merge (longer than the chain itself lives), so the
    // points routine and the gate's win routine let a combo play out.
    bool IsComboInProgress() const;
    // The scene's combo manager's answer; false without one.
    static bool AnyComboInProgress();
    // The effect at `position`, at twice its scale, gone after 3 s.
    void ShowComboFx(const blob::Vector3& position);
    bool IsActive() const { return isActive; }

    // The merge handler (public for tests that merge by hand).
    void OnBlobsMerged(BlobComputer* kept, BlobComputer* absorbed);
    // The default effect: a burst of sparks.
    static const blob::Prefab& DefaultComboFx();

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void PullChainBlob(BlobComputer& chain);
    bool InField(const BlobComputer* b) const;

    BlobsCollisionHandler* blobsCollisionHandler = nullptr;
    blob::EventToken mergeToken = 0;
    bool isActive = false;
};
