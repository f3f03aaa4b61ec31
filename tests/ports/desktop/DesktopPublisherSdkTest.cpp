#include "ports/desktop/DesktopPublisherSdk.h"

#include <gtest/gtest.h>

#include "ports/LogCapture.h"
#include "ports/SdkFactories.h"
#include "ports/TestRecord.h"

namespace blob::test {
namespace {

using Hypercasual::Core::DesktopPublisherSdk;

TEST(DesktopPublisherSdkTest, MissingSettingsFileIsLoggedAndEveryDefaultHolds) {
    TempDir dir;
    LogCapture log;
    DesktopPublisherSdk sdk(dir.File("absent.json"), dir.Path().string());
    EXPECT_TRUE(log.Contains("cannot read")) << log.Text();
    const TestRecord r = sdk.GetRemoteSettingsItem<TestRecord>();
    EXPECT_EQ(r.Count, 10);
    sdk.Pump(0);
    sdk.Pump(0.2);
    EXPECT_TRUE(sdk.IsInitialized()) << "the default delay applies without a file";
}

TEST(DesktopPublisherSdkTest, AnalyticsFileIsAppendedAcrossRunsAndLinesAreLogged) {
    DesktopSdkFactory first;
    first.Make("").GameStarted("1");
    {
        LogCapture log;
        DesktopPublisherSdk second("", first.dir.Path().string());
        second.GameStarted("2");
        EXPECT_TRUE(log.Contains(R"("event":"GameStarted")")) << log.Text();
    }
    const auto lines = first.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["properties"]["levelNumber"], "1");
    EXPECT_EQ(lines[1]["properties"]["levelNumber"], "2");
}

TEST(DesktopPublisherSdkTest, UnwritableDataFolderStillAnswersCalls) {
    LogCapture log;
    DesktopPublisherSdk sdk("", "/proc/blobmerge-no-such-folder");
    sdk.GameStarted("1");
    EXPECT_TRUE(log.Contains("cannot append")) << log.Text();
}

}  // namespace
}  // namespace blob::test
