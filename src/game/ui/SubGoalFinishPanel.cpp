#include "game/ui/SubGoalFinishPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "game/services/AdsName.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

namespace {
void Show(Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

Event<>& SubGoalFinishPanel::hideUnlockAdsBtn() {
    static Event<> e;
    return e;
}

void SubGoalFinishPanel::OnCreate() {
    if (Instance && Instance != this) {
        Destroy(NodePtr());
        return;
    }
    Instance = this;
}

void SubGoalFinishPanel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    Tweens::Kill(this);
}

void SubGoalFinishPanel::DisPlay(const std::string& goalScore, int _type, std::function<void()> _callBack) {
    if (isShow) return;
    isShow = true;
    type = _type;
    Show(button_Get, false);
    Show(button_Close, false);
    Show(title[0], false);
    Show(title[1], false);
    if (type >= 1 && type <= 2) Show(title[static_cast<std::size_t>(type - 1)], true);
    Show(button_DoubleGet, type == 2);

    isPushItemOpen = OriginAdsRect::isPushItemOpen;
    if (isPushItemOpen && OriginAdsRect::Instance) OriginAdsRect::Instance->PushVisible(false, true);

    callBack = std::move(_callBack);
    Show(content, true);
    if (txt_goalScore) txt_goalScore->SetText(goalScore);

    if (panel) {
        panel->SetLocalScale(0.0f);
        Tweens::Scale(panel, CARD_SCALE, GROW_SECONDS)
            .SetEase(Ease::InOutExpo)
            .SetUpdate(true)
            .SetTarget(this)
            .OnComplete([] {
                if (LevelManager* levels = LevelManager::Instance()) levels->PauseLevel();
            });
    }
    Tweens::DelayedCall(this, BUTTONS_DELAY, [this] { ShowButtons(); }, true);
    if (OriginAdsRect::Instance) OriginAdsRect::Instance->ShowAds_Portrait(AdsName::load_msg, NATIVE_RATE);
}

void SubGoalFinishPanel::ShowButtons() {
    if (!isShow) return;
    Show(button_Get, type == 1);
    Show(button_Close, type == 2);
    RegionalAdsSdk::Current().Open(type == 1 ? AdsName::activity_win : AdsName::level_up);
}

void SubGoalFinishPanel::Hide() { Dismiss(true); }

void SubGoalFinishPanel::Close() { Dismiss(false); }

void SubGoalFinishPanel::Dismiss(bool runCallBack) {
    if (!isShow) return;
    isShow = false;
    Tweens::Kill(this);
    Show(content, false);
    if (LevelManager* levels = LevelManager::Instance()) levels->ResumeLevel();
    // Taken first: the callback may show the panel again.
    std::function<void()> action = std::exchange(callBack, nullptr);
    if (runCallBack && action) action();
    if (isPushItemOpen && OriginAdsRect::Instance) OriginAdsRect::Instance->PushVisible(true, true);
    if (OriginAdsRect::Instance) OriginAdsRect::Instance->HideAds(AdsName::load_msg);
    else RegionalAdsSdk::Current().Close(AdsName::load_msg);
}

void SubGoalFinishPanel::DoubleGet() {
    Weak<SubGoalFinishPanel> self(this);
    RegionalAdsSdk::Current().Open(DOUBLE_PLACEMENT, [self](int result, const std::string&) {
        if (result != AD_SUCCESS) return;
        doubleSize = true;
        if (SubGoalFinishPanel* p = self.Get()) p->Hide();
    });
}
