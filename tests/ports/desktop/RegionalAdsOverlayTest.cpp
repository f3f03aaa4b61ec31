// What a player sees of the simulated advertisements.
#include "ports/desktop/RegionalAdsOverlay.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"
#include "support/TestApp.h"

namespace blob::test {
namespace {

// The binding makes sdk the current one, so calls through RegionalAdsSdk::Current() reach the
// object the overlay draws.
class AdsOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        t.scene().AddSystem(&pump);
        overlay = RegionalAdsOverlay::Create(t.scene(), sdk);
        t.Frame();
    }
    void TearDown() override {
        // The scene holds a plain pointer to pump, and pump is destroyed before t, so it has to be
        // taken out first.
        t.scene().RemoveSystem(&pump);
        Time::SetTimeScale(1);
    }

    TestApp t;
    HeadlessRegionalAdsSdk sdk;
    RegionalAdsSdkBinding binding{sdk};
    RegionalAdsSdkPump pump;
    RegionalAdsOverlay* overlay = nullptr;
};

TEST_F(AdsOverlay, ARewardedCardCountsDownThenItsCloseButtonReportsSuccess) {
    std::optional<int> result;
    // A scale other than 1 shows that closing restores the earlier value instead of setting 1.
    Time::SetTimeScale(0.8f);
    RegionalAdsSdk::Current().Open("dj_mfzs", [&](int r, const std::string&) { result = r; });
    t.Frame();
    ASSERT_TRUE(overlay->AdCard()->ActiveInHierarchy());
    EXPECT_FALSE(overlay->CloseButton()->GetNode().ActiveSelf());
    EXPECT_TRUE(overlay->SkipButton()->GetNode().ActiveSelf());
    t.Frames(170);  // 2.85 s
    EXPECT_FALSE(overlay->CloseButton()->GetNode().ActiveSelf());
    // With the frame after Open this makes 183 frames, 3.05 s, just past the countdown. It keeps
    // running although the game's time scale is 0.
    t.Frames(12);
    ASSERT_TRUE(overlay->CloseButton()->GetNode().ActiveSelf());
    EXPECT_FALSE(overlay->SkipButton()->GetNode().ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0) << "the game stands still behind the advertisement";
    overlay->CloseButton()->Click();
    t.Frames(2);
    EXPECT_EQ(result, AD_SUCCESS);
    EXPECT_EQ(Time::TimeScale(), 0.8f);
    EXPECT_FALSE(overlay->AdCard()->ActiveInHierarchy());
}

TEST_F(AdsOverlay, SkippingARewardedVideoReportsFailure) {
    std::optional<int> result;
    RegionalAdsSdk::Current().Open("sign_mfzs", [&](int r, const std::string&) { result = r; });
    // Half a second, well inside the countdown, so skipping counts as not watched.
    t.Frames(30);
    overlay->SkipButton()->Click();
    t.Frames(2);
    EXPECT_EQ(result, AD_FAILURE);
}

TEST_F(AdsOverlay, NativeCardsAndTheBannerSitAtTheirPixelRectangles) {
    RegionalAdsSdk::Current().OpenNative("load_msg", 716, 716, 182, 1184, 1080, 1920);
    RegionalAdsSdk::Current().Open("banner");
    t.Frame();
    Node* card = overlay->NativeCardNode(0);
    ASSERT_TRUE(card && card->ActiveSelf());
    // 1080 x 1920 is the reference size: canvas units are pixels, counted from the bottom.
    const UiFrame f = card->GetComponent<RectTransform>()->CanvasFrame();
    EXPECT_NEAR(f.CanvasMin().x, 182, 0.01);
    // The rectangle's y counts down from the top: 1920 - 1184 - 716 leaves the card's lower edge
    // 20 units above the bottom.
    EXPECT_NEAR(f.CanvasMin().y, 1920 - 1184 - 716, 0.01);
    EXPECT_NEAR(f.CanvasMax().x, 182 + 716, 0.01);
    const UiFrame b = overlay->Banner()->GetComponent<RectTransform>()->CanvasFrame();
    EXPECT_TRUE(overlay->Banner()->ActiveSelf());
    EXPECT_NEAR(b.CanvasMin().y, 0, 0.01);
    EXPECT_NEAR(b.CanvasMax().x, 1080, 0.01);
    RegionalAdsSdk::Current().Close("load_msg");
    t.Frame();
    // The node is switched off, not destroyed, so the pointer still works.
    EXPECT_FALSE(card->ActiveSelf());
}

}  // namespace
}  // namespace blob::test
