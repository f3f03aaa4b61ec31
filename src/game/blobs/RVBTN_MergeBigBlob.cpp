#include "game/blobs/RVBTN_MergeBigBlob.h"

#include "game/blobs/IBonusRv.h"

void RVBTN_MergeBigBlob::OnCreate() {
    RVButton::OnCreate();
    // Hidden until the merge offer has a pair to show it for.
    GetNode().SetActive(false);
}

void RVBTN_MergeBigBlob::OnRewardedVideoCompleted(bool success) {
    if (!success) {
        // As the readiness feedback does for a video that cannot play: out of the way.
        GetNode().SetActive(false);
        return;
    }
    IBonusRv::RecordItem(",3", true);
    Reward.Raise();
    GetNode().SetActive(false);
}

void RVBTN_MergeBigBlob::GuidClick() { OnRewardedVideoCompleted(true); }
