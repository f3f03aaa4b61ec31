#pragma once
// A button that plays the rewarded video of its placement: when none is ready it shows
// the toast "广告未加载" and opens nothing; a video watched to its end calls
// OnRewardedVideoCompleted(true), which the bonus buttons override to grant their reward.
// Put it on a node with a Button; it answers that button's clicks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace blob { class Button; }

class RVButton : public blob::Component {
public:
    static constexpr const char* NOT_READY_TOAST = "广告未加载";

    std::string rewardedType;  // the placement

    // --- the button base's operations
    virtual void Initialize() {}
    virtual void Refresh() {}
    virtual void OnButtonClicked();
    virtual void OnRewardedVideoCompleted(bool success);

    // Raised after OnRewardedVideoCompleted for every completed video (tests, screens).
    blob::Event<> OnRewarded;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    blob::Weak<blob::Button> button;
    blob::EventToken clickToken = 0;
};
