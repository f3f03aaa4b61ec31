/*
 * Checks the haptics behind one global access point: Current() answers with whatever Bind set, or
 * with a shared recorder when nothing is bound. A type is turned into a pattern of pulses, and the
 * desktop version turns that pattern into one rumble for a controller's two motors. The binding
 * outlasts a test, so each one that changes it puts it back.
 */
#include <gtest/gtest.h>

#include "ports/desktop/HapticsDesktop.h"
#include "ports/haptics/HapticPattern.h"
#include "ports/haptics/PlatformHaptics.h"
#include "ports/headless/HapticsRecorder.h"
#include "support/TestApp.h"

namespace blob {
namespace {

TEST(HapticsTest, UnboundTheSharedRecorderAnswersAndRemembersWhatWasFelt) {
    test::TestApp t;
    ASSERT_EQ(&Haptics::Current(), &HapticsRecorder::Shared());
    HapticsRecorder& rec = HapticsRecorder::Shared();
    // The shared recorder lives as long as the program, so records from earlier tests have to go
    // first.
    rec.Clear();
    t.Frames(3);
    Haptics::Current().Play(HapticType::SoftImpact);
    Haptics::Current().Play(HapticType::None);                   // nothing to feel
    Haptics::Current().Play(static_cast<HapticType>(42));        // not a pattern: ignored
    Haptics::Current().Play(static_cast<HapticType>(6));         // HeavyImpact by number
    Haptics::Current().Vibrate();
    // Soft impact, heavy impact and the plain vibration make three; None and 42 leave no record.
    EXPECT_EQ(rec.Total(), 3);
    EXPECT_EQ(rec.Count(HapticType::SoftImpact), 1);
    EXPECT_EQ(rec.Count(HapticType::HeavyImpact), 1);
    EXPECT_EQ(rec.Count(HapticType::None), 0);
    EXPECT_EQ(rec.PlainCount(), 1);
    EXPECT_EQ(rec.Records()[0].frame, 3);
    EXPECT_TRUE(rec.Last()->plain);
}

// Bind returns the implementation it replaces, which is how a caller can restore it later.
TEST(HapticsTest, BindSwapsTheImplementationAndNullRestoresTheRecorder) {
    HapticsRecorder mine;
    Haptics* before = Haptics::Bind(&mine);
    Haptics::Current().Play(HapticType::Success);
    EXPECT_EQ(mine.Count(HapticType::Success), 1);
    EXPECT_EQ(Haptics::Bind(before), &mine);
    Haptics::Bind(nullptr);
    EXPECT_EQ(&Haptics::Current(), &HapticsRecorder::Shared());
}

// Values 0 to 8 are the real patterns. None and a number outside the range both give an empty
// pattern, so a caller may play any value.
TEST(HapticsTest, EveryPatternIsFeltAndImpactsGrowHeavier) {
    for (int i = 0; i <= 8; ++i) {
        const HapticPattern& p = HapticPattern::For(static_cast<HapticType>(i));
        SCOPED_TRACE(HapticTypeName(static_cast<HapticType>(i)));
        ASSERT_GE(p.count, 1);
        EXPECT_GT(p.TotalMs(), 0);
        EXPECT_LE(p.TotalMs(), 300);  // feedback, not a buzz
        EXPECT_GT(p.MaxStrength(), 0.0f);
        EXPECT_LE(p.MaxStrength(), 1.0f);
    }
    EXPECT_EQ(HapticPattern::For(HapticType::None).count, 0);
    EXPECT_EQ(HapticPattern::For(static_cast<HapticType>(-1)).count, 0);
    EXPECT_GT(HapticPattern::PlainVibration().TotalMs(), HapticPattern::For(HapticType::HeavyImpact).TotalMs());

    using R = HapticsDesktop::Rumble;
    const R light = HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::LightImpact));
    const R medium = HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::MediumImpact));
    const R heavy = HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::HeavyImpact));
    // The impacts are compared by the sum of both motors, since a heavier one may shift strength
    // from one motor to the other.
    EXPECT_LT(light.low + light.high, medium.low + medium.high);
    EXPECT_LT(medium.low + medium.high, heavy.low + heavy.high);
    const R rigid = HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::RigidImpact));
    const R soft = HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::SoftImpact));
    EXPECT_GT(rigid.high, rigid.low);  // crisp on the small motor
    EXPECT_GT(soft.low, soft.high);    // soft on the big one
    // Success plays as one rumble spanning both of its pulses and the pause between.
    EXPECT_EQ(HapticsDesktop::RumbleFor(HapticPattern::For(HapticType::Success)).ms, 20 + 60 + 40);
}

TEST(HapticsTest, DesktopRumblesAControllerOrLogsEachVibration) {
    HapticsDesktop desktop;
    Haptics* before = Haptics::Bind(&desktop);
    for (int i = 0; i <= 9; ++i) Haptics::Current().Play(static_cast<HapticType>(i));
    Haptics::Current().Vibrate();
    // Restored before the desktop object goes out of scope, or Current() would refer to a
    // destroyed one.
    Haptics::Bind(before);
    // Nine patterns and one plain vibration make ten. How they split depends on whether the
    // machine has a controller, so only the sum is fixed.
    EXPECT_EQ(desktop.Rumbled() + desktop.Logged(), 10);  // None is not a vibration
    if (!desktop.IsSupported()) {
        EXPECT_EQ(desktop.Logged(), 10);
    }
    EXPECT_NE(CreatePlatformHaptics(), nullptr);
}

}  // namespace
}  // namespace blob
