/*
 * Checks how a platform picks its starting quality preset and how platform names turn into enum
 * values and back: a table of platforms drives both checks.
 */
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

namespace blob {
namespace {

TEST(RenderQualityTest, PhonesStartOnMediumDesktopsOnHighAndPlatformNamesRoundTrip) {
    const struct {
        RuntimePlatform platform;
        const char* preset;
    } cases[] = {{RuntimePlatform::Android, "Medium"},    {RuntimePlatform::IPhonePlayer, "Medium"},
                 {RuntimePlatform::LinuxPlayer, "High"},  {RuntimePlatform::WindowsPlayer, "High"},
                 {RuntimePlatform::OSXPlayer, "High"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RenderQuality::ForPlatform(c.platform).name, c.preset) << PlatformName(c.platform);
        RuntimePlatform parsed{};
        // ASSERT stops here on a failed parse, since the comparison below would then test a
        // placeholder value.
        ASSERT_TRUE(ParsePlatform(PlatformName(c.platform), parsed));
        EXPECT_EQ(parsed, c.platform);
    }
    // Holds a known value so the test can show that a refused name leaves the output argument
    // alone.
    RuntimePlatform untouched = RuntimePlatform::Android;
    EXPECT_FALSE(ParsePlatform("android", untouched));  // names are exact
    EXPECT_EQ(untouched, RuntimePlatform::Android);
    EXPECT_EQ(CurrentPlatform(), RuntimePlatform::LinuxPlayer);  // where the tests run
}

}  // namespace
}  // namespace blob
