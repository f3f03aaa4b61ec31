// The vibration cooldown on game time and which switches each trigger obeys.
#include "game/services/HapticManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "ports/headless/HapticsRecorder.h"
#include "support/TestApp.h"

namespace {

using namespace blob;

// The recorder is shared by the whole process, so it is cleared before and after each test to keep
// counts from carrying over.
class HapticManagerTest : public ::testing::Test {
protected:
    test::TestApp t;
    HapticManager* haptics = nullptr;

    HapticManagerTest() {
        HapticsRecorder::Shared().Clear();
        haptics = t.scene().CreateNode("HapticManager")->AddComponent<HapticManager>();
        t.Frame();
    }
    ~HapticManagerTest() override { HapticsRecorder::Shared().Clear(); }
    int Felt() const { return HapticsRecorder::Shared().Total(); }
};

// The limit itself counts as elapsed: five frames, about 0.083 s, still hold the second call back,
// while six let it through.
TEST_F(HapticManagerTest, TwoCallsWithinTheCooldownVibrateOnceAtTheCooldownTwice) {
    // Frames are 1/60 s: three frames is 0.05 s, six is 0.1 s.
    struct Case {
        int framesApart;
        int felt;
    } cases[] = {{0, 1}, {3, 1}, {5, 1}, {6, 2}, {12, 2}};
    for (const Case& c : cases) {
        HapticsRecorder::Shared().Clear();
        // Puts the last vibration endlessly far in the past, so the first call of each case passes
        // however recently the case before it ended.
        haptics->hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<double>::lowest();
        haptics->TriggerLightImpact();
        t.Frames(c.framesApart);
        haptics->TriggerLightImpact();
        EXPECT_EQ(Felt(), c.felt) << c.framesApart << " frames apart";
    }
    EXPECT_EQ(HapticsRecorder::Shared().Last()->type, HapticType::LightImpact);
}

// Three levels of checking: Vibrate obeys the stored switch, TriggerVibrate only the cooldown, and
// TriggerDefault neither, so the plain count goes 1, 1, 2.
TEST_F(HapticManagerTest, TheSwitchAndMuteHoldBackPatternsButNotThePlainVibrations) {
    t.store().SetInt("HapticActive", 0);
    haptics->Vibrate(HapticType::HeavyImpact);
    EXPECT_EQ(Felt(), 0);
    haptics->TriggerVibrate();  // the cooldown only
    EXPECT_EQ(HapticsRecorder::Shared().PlainCount(), 1);
    haptics->TriggerVibrate();
    EXPECT_EQ(HapticsRecorder::Shared().PlainCount(), 1) << "inside the cooldown";
    haptics->TriggerDefault();  // no check at all
    EXPECT_EQ(HapticsRecorder::Shared().PlainCount(), 2);

    t.store().SetInt("HapticActive", 1);
    haptics->Mute();
    // Ten frames outlast the cooldown, so only the mute can be what holds the next call back.
    t.Frames(10);
    haptics->TriggerSuccess();
    EXPECT_EQ(HapticsRecorder::Shared().Count(HapticType::Success), 0);
    haptics->ToggleMute();
    // Passes in the same frame as the muted call, which therefore did not start a cooldown.
    haptics->TriggerSuccess();
    EXPECT_EQ(HapticsRecorder::Shared().Count(HapticType::Success), 1);
}

TEST_F(HapticManagerTest, AnAbsentSwitchReadsOnAndAHeldBackCallDoesNotRestartTheCooldown) {
    EXPECT_TRUE(HapticManager::IsHapticActive());
    haptics->TriggerMediumImpact();
    t.Frames(3);
    haptics->TriggerMediumImpact();  // held back: must not move the checkpoint
    t.Frames(3);
    haptics->TriggerMediumImpact();
    // Calls fall at frames 0, 3 and 6. Had the second moved the checkpoint, the third would be
    // only three frames after it and the count would stay at 1.
    EXPECT_EQ(HapticsRecorder::Shared().Count(HapticType::MediumImpact), 2);
}

}  // namespace
