/*
 * Checks how two components hide a node while no rewarded video is loaded and when they look
 * again. Both tests use the SDK's slow mode, where loading takes 5 s of frames, and place their
 * activations before or after that moment.
 */
#include "game/services/RVVisualFeedback.h"

#include "game/services/AdsFixture.h"

#include "game/services/ButtonAdsReady.h"
#include "game/services/PulseAnimator.h"

using namespace blob;

namespace {

RegionalSdkOptions Slow() {
    RegionalSdkOptions o;
    o.mode = AdsMode::Slow;
    return o;
}

class Readiness : public AdsScene {
protected:
    Readiness() : AdsScene(Slow()) {}
};

}  // namespace

TEST_F(Readiness, AButtonHiddenForLackOfAVideoStaysHiddenUntilShownAgain) {
    t.Frame();  // the SDK's clock starts
    Node* n = t.scene().CreateNode("BonusButton");
    auto* animator = n->AddComponent<PulseAnimator>();
    auto* feedback = n->AddComponent<RVVisualFeedback>();
    feedback->adsName = "dj_mfzs";
    EXPECT_FALSE(n->ActiveSelf()) << "nothing is loaded yet";
    // Six seconds is past the loading time, so the button stays hidden for want of a new check,
    // not of a video.
    t.Frames(6 * 60);
    EXPECT_FALSE(n->ActiveSelf()) << "the SDK of this build has no repeated check";
    n->SetActive(true);
    EXPECT_TRUE(n->ActiveSelf());
    EXPECT_EQ(animator->State(), "Pulse");
    const auto events = Calls("CustomEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "ad_video_ready");
    EXPECT_EQ(events.back()["properties"]["ad_pos"], "dj_mfzs");
}

TEST_F(Readiness, TheDailyVideoButtonLooksAgainTwoSecondsLater) {
    t.Frame();
    Node* n = t.scene().CreateNode("VideoCollect");
    // Inactive before the component is added, so the first look comes with the activation at 3.5
    // s. The next one, at 5.5 s, then falls after loading.
    n->SetActive(false);
    auto* ready = n->AddComponent<ButtonAdsReady>();
    ready->AdsPlace = "sign_mfzs";
    t.Frames(3 * 60 + 30);  // 3.5 s: loaded at 5 s
    n->SetActive(true);
    EXPECT_FALSE(n->ActiveSelf());
    t.Frames(150);  // 2.5 s later it has looked again, and found it
    EXPECT_TRUE(n->ActiveSelf());
}
