#pragma once
// The rewarded button of the merge offer: shown by the offer while it highlights a pair
// of big equal blobs; a watched video runs `Reward` (the offer pulls the pair together)
// and hides the button again.
#include "engine/core/Event.h"
#include "game/services/RVButton.h"

class RVVisualFeedback;

class RVBTN_MergeBigBlob : public RVButton {
public:
    RVVisualFeedback* m_VisualFeedback = nullptr;  // found on the button's node at creation
    blob::Event<> Reward;

    void OnRewardedVideoCompleted(bool success) override;
    // The tutorial grants the merge without an advertisement.
    void GuidClick();

protected:
    void OnCreate() override;
};
