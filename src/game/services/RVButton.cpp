/*
 * Ties a button's click to the rewarded video of a placement. OnCreate subscribes, OnButtonClicked
 * opens the video if one is ready, and the SDK's callback runs the reward override before raising
 * OnRewarded; any result other than AD_SUCCESS grants nothing.
 */
#include "game/services/RVButton.h"

#include "engine/ui/Button.h"
#include "meta/Toast.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;

void RVButton::OnCreate() {
    if (auto* b = GetComponent<Button>()) {
        button = b;
        clickToken = b->OnClick().Add([this] { OnButtonClicked(); });
    }
    Initialize();
}

void RVButton::OnDestroy() {
    if (Button* b = button.Get(); b && clickToken) b->OnClick().Remove(clickToken);
}

void RVButton::OnButtonClicked() {
    RegionalAdsSdk& sdk = RegionalAdsSdk::Current();
    if (!sdk.IsReady(rewardedType)) {
        Toast::Show(NOT_READY_TOAST);
        return;
    }
    Weak<RVButton> self(this);
    sdk.Open(rewardedType, [self](int result, const std::string&) {
        // The button may be gone by the time the video ends.
        if (RVButton* b = self.Get(); b && result == AD_SUCCESS) b->OnRewardedVideoCompleted(true);
        // Looked up again, since the override just called may have destroyed this button.
        if (RVButton* b = self.Get(); b && result == AD_SUCCESS) b->OnRewarded.Raise();
    });
}

void RVButton::OnRewardedVideoCompleted(bool) {}
