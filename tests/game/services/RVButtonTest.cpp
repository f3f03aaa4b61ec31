/*
 * Follows a rewarded video from the click on its button to the reward. The fixture attaches
 * RVButton to a plain button, counts its reward events and picks the SDK's advertising mode, so
 * the same click can either open a video or end in a toast. The last test needs no SDK and only
 * checks which of the icon's two images is active.
 */
#include "game/services/RVButton.h"

#include "game/services/AdsFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/services/RVIcon.h"
#include "meta/Toast.h"

using namespace blob;

namespace {

RegionalSdkOptions Mode(AdsMode m) {
    RegionalSdkOptions o;
    o.mode = m;
    return o;
}

class RewardedButton : public AdsScene {
protected:
    explicit RewardedButton(AdsMode mode = AdsMode::Ready) : AdsScene(Mode(mode)) {
        Canvas* canvas = UiFactory::CreateCanvas(t.scene());
        button = UiFactory::CreateButton(canvas->NodePtr(), "Bonus", "", Color::White());
        rv = button->GetNode().AddComponent<RVButton>();
        rv->rewardedType = "dj_mfzs";
        // Counting the events, instead of setting a flag, makes a reward paid twice show up as 2.
        rv->OnRewarded.Add([this] { ++rewards; });
        t.Frame();
    }
    Button* button = nullptr;
    RVButton* rv = nullptr;
    int rewards = 0;
};

class RewardedButtonWithoutAds : public RewardedButton {
protected:
    RewardedButtonWithoutAds() : RewardedButton(AdsMode::None) {}
};

}  // namespace

TEST_F(RewardedButton, AVideoWatchedToTheEndRewardsAndOneClosedEarlyDoesNot) {
    button->Click();
    ASSERT_NE(sdk.Shown(), nullptr);
    t.Frames(60);
    sdk.DismissShown();  // after 1 s: closed early
    // The extra frames give a reward that arrives late time to be counted, so 0 here means none
    // was given.
    t.Frames(2);
    EXPECT_EQ(rewards, 0);

    button->Click();
    // At 60 frames a second this is about 3.2 s, which the headless SDK accepts as watched to the
    // end; the 60 frames above were not enough.
    t.Frames(190);
    sdk.DismissShown();
    t.Frames(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedButtonWithoutAds, WithNoVideoReadyAToastSaysSoAndNothingOpens) {
    button->Click();
    EXPECT_EQ(sdk.Shown(), nullptr);
    EXPECT_TRUE(Calls("Open").empty());
    ASSERT_NE(Toast::Current(), nullptr);
    EXPECT_EQ(Toast::Current()->Text(), "广告未加载");
    EXPECT_TRUE(Toast::Current()->IsShowing());
    // 100 frames, about 1.7 s, outlast the toast. The object is still there afterwards and only
    // stops showing.
    t.Frames(100);
    EXPECT_FALSE(Toast::Current()->IsShowing());
}

TEST(RVIconState, ShowsTheVideoSignWhenReadyAndTheLoadingSignOtherwise) {
    test::TestApp t;
    Canvas* canvas = UiFactory::CreateCanvas(t.scene());
    auto* icon = canvas->GetNode().AddComponent<RVIcon>();
    icon->m_RVIconImg = UiFactory::CreateImage(canvas->NodePtr(), "Video", "video");
    icon->m_LoadingImg = UiFactory::CreateImage(canvas->NodePtr(), "Loading", "ring");
    icon->SetInteractable(false);
    EXPECT_FALSE(icon->m_RVIconImg->GetNode().ActiveSelf());
    EXPECT_TRUE(icon->m_LoadingImg->GetNode().ActiveSelf());
    icon->SetInteractable(true);
    EXPECT_TRUE(icon->m_RVIconImg->GetNode().ActiveSelf());
    EXPECT_FALSE(icon->m_LoadingImg->GetNode().ActiveSelf());
}
