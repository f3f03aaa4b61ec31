#pragma once
// The button of one bonus power on the playing screen: the bonus sits among its
// children; the badge shows the charges left, the video sign replaces it at 0. A press
// with charges spends one at once; without, it plays the rewarded video of
// `rewardedType` (the toast "广告未加载" when none is ready) and a watched video grants and
// spends. Shown only when the remote BonusActive list names its bonus.
#include "game/services/RVButton.h"

namespace blob { class Text; }
class IBonusRv;

class BonusButton : public RVButton {
public:
    IBonusRv* m_bonusRV = nullptr;
    blob::Text* m_amountText = nullptr;
    blob::Node* m_amountBadge = nullptr;  // the disc behind the amount, shown with it
    blob::Node* m_rvIcon = nullptr;

    // Called by the playing screen once it is set up.
    void Init();
    void Refresh() override;
    void OnButtonClicked() override;
    void OnRewardedVideoCompleted(bool success) override;

private:
    void RecordChargeUse() const;
};
