/*
 * Shows a modal card over the level and reports the player's choice through a stored callback. The
 * launcher reaches it through an adapter bound to BlobSpawner while the panel lives. DisPlay fills
 * the card and starts two timed steps: growth, which ends by pausing the level, and the later
 * arrival of the buttons. Hide and Close both end in Dismiss, which undoes all this, and isShow
 * guards each of these steps against running twice or too late.
 */
#include "game/ui/SubGoalFinishPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/services/AdsName.h"
#include "game/services/OriginAdsRect.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

namespace {
void SetShown(Node* n, bool on) {
    if (n) n->SetActive(on);
}

// What the launcher asks of the advertising and of this panel after a drop.
class SubGoalLauncherAds final : public LauncherAds {
public:
    bool IsOppo() const override { return OriginAdsRect::isOppo(); }
    bool IsDue(std::string_view placement, std::int32_t dropCount) override {
        return RegionalAdsSdk::Current().IsDue(placement, dropCount);
    }
    void Open(std::string_view placement) override { RegionalAdsSdk::Current().Open(placement); }
    void ShowGoalPanel(const std::string& text, std::int32_t panelType, std::function<void()> onAccept) override {
        // Without a panel the request is dropped and onAccept is not run.
        if (SubGoalFinishPanel::Instance) SubGoalFinishPanel::Instance->DisPlay(text, panelType, std::move(onAccept));
    }
    // Reads and clears in one step, so one reward counts for one drop.
    bool ConsumeDoubleSizeFlag() override { return std::exchange(SubGoalFinishPanel::doubleSize, false); }
};
SubGoalLauncherAds g_launcherAds;
}  // namespace

Event<>& SubGoalFinishPanel::hideUnlockAdsBtn() {
    // Created on first use, so other static objects may subscribe whatever the initialization
    // order.
    static Event<> e;
    return e;
}

void SubGoalFinishPanel::OnCreate() {
    if (Instance && Instance != this) {
        Destroy(NodePtr());
        return;
    }
    Instance = this;
    BlobSpawner::BindAds(&g_launcherAds);
}

void SubGoalFinishPanel::OnDestroy() {
    // A duplicate that removed itself in OnCreate also comes through here and must not unbind the
    // live panel.
    if (Instance == this) {
        Instance = nullptr;
        BlobSpawner::BindAds(nullptr);
    }
    Tweens::Kill(this);
}

void SubGoalFinishPanel::DisPlay(const std::string& goalScore, int _type, std::function<void()> _callBack) {
    // A call while the card shows is ignored, and its callback is discarded.
    if (isShow) return;
    isShow = true;
    type = _type;
    SetShown(button_Get, false);
    SetShown(button_Close, false);
    SetShown(title[0], false);
    SetShown(title[1], false);
    // Type 1 shows title[0] and type 2 title[1]; another type shows neither, and the check keeps
    // the index inside the array.
    if (type >= 1 && type <= 2) SetShown(title[static_cast<std::size_t>(type - 1)], true);
    SetShown(button_DoubleGet, type == 2);

    isPushItemOpen = OriginAdsRect::isPushItemOpen;
    if (isPushItemOpen && OriginAdsRect::Instance) OriginAdsRect::Instance->PushVisible(false, true);

    callBack = std::move(_callBack);
    SetShown(content, true);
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
    // Counted from the start of DisPlay, so the buttons come 0.7 seconds after the card has grown.
    Tweens::DelayedCall(this, BUTTONS_DELAY, [this] { ShowButtons(); }, true);
    if (OriginAdsRect::Instance) OriginAdsRect::Instance->ShowAds_Portrait(AdsName::load_msg, NATIVE_RATE);
}

void SubGoalFinishPanel::ShowButtons() {
    if (!isShow) return;
    SetShown(button_Get, type == 1);
    SetShown(button_Close, type == 2);
    RegionalAdsSdk::Current().Open(type == 1 ? AdsName::activity_win : AdsName::level_up);
}

void SubGoalFinishPanel::Hide() { Dismiss(true); }

void SubGoalFinishPanel::Close() { Dismiss(false); }

void SubGoalFinishPanel::Dismiss(bool runCallBack) {
    if (!isShow) return;
    isShow = false;
    // Stopped before the level resumes: if the card were dismissed within its 0.3 seconds of
    // growth, the tween's completion would pause the level again with no card to resume it.
    Tweens::Kill(this);
    SetShown(content, false);
    if (LevelManager* levels = LevelManager::Instance()) levels->ResumeLevel();
    // Taken first: the callback may show the panel again.
    std::function<void()> action = std::exchange(callBack, nullptr);
    // Runs after isShow is cleared, since DisPlay would otherwise refuse a new card from inside
    // the callback.
    if (runCallBack && action) action();
    if (isPushItemOpen && OriginAdsRect::Instance) OriginAdsRect::Instance->PushVisible(true, true);
    if (OriginAdsRect::Instance) OriginAdsRect::Instance->HideAds(AdsName::load_msg);
    else RegionalAdsSdk::Current().Close(AdsName::load_msg);
}

void SubGoalFinishPanel::DoubleGet() {
    Weak<SubGoalFinishPanel> self(this);
    RegionalAdsSdk::Current().Open(DOUBLE_PLACEMENT, [self](int result, const std::string&) {
        if (result != AD_SUCCESS) return;
        // Set before Hide, because Hide runs the callback, which may already look for the flag.
        // Being static, it is kept even if the panel was destroyed during the video.
        doubleSize = true;
        if (SubGoalFinishPanel* p = self.Get()) p->Hide();
    });
}
