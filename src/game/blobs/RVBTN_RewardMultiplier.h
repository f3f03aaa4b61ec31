#pragma once
// A rewarded button that only plays the video of its placement: a watched video grants
// nothing.
#include "game/services/RVButton.h"

class RVBTN_RewardMultiplier : public RVButton {
public:
    void OnRewardedVideoCompleted(bool) override {}
};
