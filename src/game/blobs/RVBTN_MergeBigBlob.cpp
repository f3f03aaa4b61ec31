/*
 * A completed video records the item, raises Reward, then hides the button; a failed one keeps the
 * button in view but not interactable, or hides it when there is no visual feedback to show that
 * state.
 */
#include "game/blobs/RVBTN_MergeBigBlob.h"

#include "game/blobs/IBonusRv.h"
#include "game/services/RVVisualFeedback.h"

void RVBTN_MergeBigBlob::OnCreate() {
    RVButton::OnCreate();
    if (!m_VisualFeedback) m_VisualFeedback = GetComponent<RVVisualFeedback>();
    // Hidden until the merge offer has a pair to show it for.
    GetNode().SetActive(false);
}

void RVBTN_MergeBigBlob::OnRewardedVideoCompleted(bool success) {
    if (!success) {
        if (m_VisualFeedback) m_VisualFeedback->SetInteractable(false);
        else GetNode().SetActive(false);
        return;
    }
    IBonusRv::RecordItem(",3", true);
    Reward.Raise();
    GetNode().SetActive(false);
}

void RVBTN_MergeBigBlob::GuidClick() { OnRewardedVideoCompleted(true); }
