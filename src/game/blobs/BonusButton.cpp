/*
 * Joins one bonus to its button. Init finds the bonus and decides whether the button shows at all,
 * Refresh redraws the charge state, and a press either spends a charge here or goes to the base
 * RVButton, with the video's completion handled in OnRewardedVideoCompleted. Refresh, presses and
 * completion do nothing while m_bonusRV is null.
 */
#include "game/blobs/BonusButton.h"

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "game/blobs/IBonusRv.h"
#include "game/level/LevelController.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdk.h"

using namespace blob;
using namespace Hypercasual::Core;

void BonusButton::Init() {
    // A bonus assigned beforehand is kept; the children are searched only when none is set.
    if (!m_bonusRV) m_bonusRV = GetComponentInChildren<IBonusRv>(true);
    if (!m_bonusRV) return;
    const auto& active = RemoteConfigLoader::AbTestConfig().BonusActive;
    const bool listed = std::find(active.begin(), active.end(), m_bonusRV->BonusName()) != active.end();
    GetNode().SetActive(listed);
    // An unlisted bonus is left without its own Init, as the button is already hidden.
    if (!listed) return;
    m_bonusRV->Init();
    Refresh();
}

void BonusButton::Refresh() {
    if (!m_bonusRV) return;
    const std::int32_t charges = m_bonusRV->ChargesCount();
    const bool hasCharges = charges > 0;
    if (m_amountText) {
        m_amountText->SetText(std::to_string(charges));
        m_amountText->GetNode().SetActive(hasCharges);
    }
    if (m_amountBadge) m_amountBadge->SetActive(hasCharges);
    if (m_rvIcon) m_rvIcon->SetActive(!hasCharges);
}

void BonusButton::OnButtonClicked() {
    if (!m_bonusRV || !m_bonusRV->CanActivate()) return;
    const LevelController* stages = LevelController::Instance();
    const std::string stage = std::to_string(stages ? stages->CurrentStage() : 1);
    PublisherSdk::Current().CustomEvent("BonusActivated", {{m_bonusRV->BonusName(), true}, {stage, true}},
                                        AnalyticsTarget::Both);
    if (m_bonusRV->ChargesCount() <= 0) {
        RVButton::OnButtonClicked();
        return;
    }
    // Only a press that had a charge reaches this point, so RecordChargeUse is skipped for video
    // presses. Refresh follows Activate to show the count it leaves.
    m_bonusRV->Activate();
    Refresh();
    RecordChargeUse();
}

void BonusButton::RecordChargeUse() const {
    if (rewardedType == "dj_mfzs") IBonusRv::RecordItem(",1", false);
    else if (rewardedType == "upgrade_dj_mfzs") IBonusRv::RecordItem(",2", false);
    else if (rewardedType == "level_up_mfzs") IBonusRv::RecordItem(",4", false);
}

void BonusButton::OnRewardedVideoCompleted(bool) {
    if (!m_bonusRV) return;
    m_bonusRV->OnRVWatched();
    Refresh();
}
