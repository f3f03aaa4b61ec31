// The simulated regional SDK: what each --ads mode reports, the countdown, the due rule,
// native cards, switches and the lines it records.
#include "ports/SimulatedRegionalAdsSdk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#include "ports/desktop/DesktopRegionalAdsSdk.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"
#include "support/TempDir.h"

namespace blob::test {
namespace {

// An empty result means no callback has come yet, which no result code could express.
struct Outcome {
    std::optional<int> result;
    bool started = false;
};

// The returned temporary is built directly in the caller's variable, so the SDK is neither copied
// nor moved.
HeadlessRegionalAdsSdk MakeSdk(AdsMode mode) {
    RegionalSdkOptions o;
    o.mode = mode;
    return HeadlessRegionalAdsSdk(o);
}

// Both callbacks keep a reference to out and run in a later Pump, so the Outcome must still exist
// at the pump that delivers them.
void OpenInto(SimulatedRegionalAdsSdk& sdk, const char* placement, Outcome& out) {
    sdk.Open(placement, [&out](int r, const std::string&) { out.result = r; }, [&out] { out.started = true; });
}

TEST(RegionalAdsSdk, EachModeReportsItsResultForARewardedVideo) {
    // A rewarded video counts as watched from 3 s on: closing after 3.0 succeeds, after 1.5 fails.
    // Fail mode still shows an advertisement but reports failure even after the full time, while
    // None and Slow show nothing and answer AD_NOT_READY.
    struct Case {
        AdsMode mode;
        double closeAfter;  // seconds the player watches before closing
        bool ready;
        bool shows;
        int result;
    } cases[] = {
        {AdsMode::Ready, 3.0, true, true, AD_SUCCESS},
        {AdsMode::Ready, 1.5, true, true, AD_FAILURE},
        {AdsMode::None, 3.0, false, false, AD_NOT_READY},
        {AdsMode::Slow, 3.0, false, false, AD_NOT_READY},  // asked at once: not loaded yet
        {AdsMode::Fail, 3.0, true, true, AD_FAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.closeAfter);
        auto sdk = MakeSdk(c.mode);
        // In Slow mode this pump starts the loading time, so at 10.0 nothing can be ready before
        // 15.0.
        sdk.Pump(10.0);
        EXPECT_EQ(sdk.IsReady("dj_mfzs"), c.ready);
        Outcome out;
        OpenInto(sdk, "dj_mfzs", out);
        EXPECT_FALSE(out.result) << "results come at the next pump, not inside the call";
        // An assertion that stops the test, because the next lines dereference Shown().
        ASSERT_EQ(sdk.Shown() != nullptr, c.shows);
        if (c.shows) {
            EXPECT_EQ(sdk.Shown()->kind, AdKind::Rewarded);
            // One pump does two things here: it delivers the started callback and moves the
            // countdown on by closeAfter seconds.
            sdk.Pump(10.0 + c.closeAfter);
            EXPECT_TRUE(out.started);
            sdk.DismissShown();
            EXPECT_EQ(sdk.Shown(), nullptr);
        }
        // For a shown advertisement this is the pump after its dismissal; for a refused one it is
        // the first pump since Open. Both get their result here.
        sdk.Pump(10.0 + c.closeAfter + 0.016);
        ASSERT_TRUE(out.result);
        EXPECT_EQ(*out.result, c.result);
    }
}

// Loading is timed from the first pump at 100.0: 4.9 s later nothing is ready, at 105.0 everything
// asked for is. The card requested in between is held back and opened by that same pump, with no
// second call.
TEST(RegionalAdsSdk, SlowModeIsReadyFiveSecondsAfterItsFirstPump) {
    auto sdk = MakeSdk(AdsMode::Slow);
    sdk.Pump(100.0);
    sdk.Pump(104.9);
    EXPECT_FALSE(sdk.IsReady("level_up"));
    sdk.OpenNativeWhenReady({10, 20, 300, 300}, "mini_video");
    EXPECT_TRUE(sdk.NativeCards().empty());
    sdk.Pump(105.0);
    EXPECT_TRUE(sdk.IsReady("level_up"));
    ASSERT_EQ(sdk.NativeCards().size(), 1u);  // the waiting card opens once it has loaded
    EXPECT_EQ(sdk.NativeCards()[0].rect, (ScreenRect{10, 20, 300, 300}));
}

TEST(RegionalAdsSdk, CountdownRunsThreeSecondsAndAFailedAdClosesAtOnce) {
    auto sdk = MakeSdk(AdsMode::Ready);
    sdk.Pump(0);
    Outcome out;
    OpenInto(sdk, "level_up", out);
    EXPECT_DOUBLE_EQ(sdk.SecondsLeft(), 3.0);
    sdk.Pump(2.0);
    EXPECT_DOUBLE_EQ(sdk.SecondsLeft(), 1.0);
    sdk.Pump(3.0);
    EXPECT_DOUBLE_EQ(sdk.SecondsLeft(), 0.0);

    // A failed advertisement has nothing to watch, so its countdown is 0 from the start and it can
    // be closed right away.
    auto failing = MakeSdk(AdsMode::Fail);
    failing.Pump(0);
    OpenInto(failing, "level_up", out);
    ASSERT_NE(failing.Shown(), nullptr);
    EXPECT_TRUE(failing.Shown()->failed);
    EXPECT_DOUBLE_EQ(failing.SecondsLeft(), 0.0);
}

// With autoClose the pump that reaches 3.0 s takes the advertisement down by itself, and this
// counts as watched. The result is read after one more pump, as when a player closes it.
TEST(RegionalAdsSdk, WithNobodyToPressCloseAnAdClosesItselfAfterItsCountdown) {
    RegionalSdkOptions o;
    o.autoClose = true;
    HeadlessRegionalAdsSdk sdk(o);
    sdk.Pump(0);
    Outcome out;
    OpenInto(sdk, "add_energy_mfzs", out);
    sdk.Pump(2.9);
    EXPECT_NE(sdk.Shown(), nullptr);
    sdk.Pump(3.0);
    EXPECT_EQ(sdk.Shown(), nullptr);
    sdk.Pump(3.1);
    EXPECT_EQ(out.result, AD_SUCCESS);
}

// The phone's back key: swallowed while the countdown runs, then it closes the
// advertisement (as watched); on the exit dialog it means stay; with nothing shown the
// game gets it.
TEST(RegionalAdsSdk, TheBackKeyGoesToWhatTheSdkShowsOverTheGame) {
    RegionalSdkOptions o;
    o.exitDialog = true;
    HeadlessRegionalAdsSdk sdk(o);
    sdk.Pump(0);
    EXPECT_FALSE(sdk.TakeBackKey());
    Outcome out;
    OpenInto(sdk, "level_up", out);
    sdk.Pump(1.0);
    // True means the SDK consumed the key. With 2 s left it does so without closing anything, so
    // the game does not react to a press meant for the advertisement.
    EXPECT_TRUE(sdk.TakeBackKey());
    EXPECT_NE(sdk.Shown(), nullptr) << "not closable before its countdown ends";
    sdk.Pump(3.0);
    EXPECT_TRUE(sdk.TakeBackKey());
    EXPECT_EQ(sdk.Shown(), nullptr);
    sdk.Pump(3.1);
    EXPECT_EQ(out.result, AD_SUCCESS);

    // The first press closes the dialog and is consumed; the second finds nothing on top and
    // returns false, which leaves it to the game.
    sdk.OpenExitDialog();
    EXPECT_TRUE(sdk.TakeBackKey());
    EXPECT_FALSE(sdk.ExitDialogOpen());
    EXPECT_FALSE(sdk.TakeBackKey());
}

// The refused Open must not disturb the advertisement on screen: only the second Outcome gets a
// result at the next pump, and the first placement stays shown.
TEST(RegionalAdsSdk, ASecondOpenWhileOneIsShownFailsAndCloseEndsTheShownOneUnwatched) {
    auto sdk = MakeSdk(AdsMode::Ready);
    sdk.Pump(0);
    Outcome first, second;
    OpenInto(sdk, "add_energy_mfzs", first);
    OpenInto(sdk, "level_up", second);
    sdk.Pump(5);
    EXPECT_EQ(second.result, AD_FAILURE);
    EXPECT_EQ(sdk.Shown()->placement, "add_energy_mfzs");
    // Close reports failure even though 5 s have passed, longer than the countdown. DismissShown
    // is the call that turns a finished countdown into success.
    sdk.Close("add_energy_mfzs");
    sdk.Pump(5.1);
    EXPECT_EQ(first.result, AD_FAILURE);
    EXPECT_EQ(sdk.Shown(), nullptr);
}

// A count is due when it is a multiple of five, except zero: 4 is not, 5 and 10 are.
TEST(RegionalAdsSdk, DueEveryFifthCountNeverWithinThirtySecondsOfTheLastFullScreenAd) {
    auto sdk = MakeSdk(AdsMode::Ready);
    sdk.Pump(0);
    EXPECT_FALSE(sdk.IsDue("level_up", 0));
    EXPECT_FALSE(sdk.IsDue("level_up", 4));
    EXPECT_TRUE(sdk.IsDue("level_up", 5));
    EXPECT_FALSE(sdk.IsDue("add_energy_mfzs", 5)) << "only full-screen placements are due";
    Outcome out;
    OpenInto(sdk, "level_up", out);
    // The thirty seconds run from the opening at 0, not from this dismissal at 4: counted from
    // here, the check at 30.0 would still be refused. The gap is also shared between placements,
    // since level_up was shown and level_win is asked.
    sdk.Pump(4);
    sdk.DismissShown();
    sdk.Pump(29.9);
    EXPECT_FALSE(sdk.IsDue("level_up", 10));
    sdk.Pump(30.0);
    EXPECT_TRUE(sdk.IsDue("level_win", 10));
    EXPECT_FALSE(MakeSdk(AdsMode::None).IsDue("level_up", 5));
}

// The long form takes width and height before x and y, while ScreenRect holds x and y first: 600,
// 600, 240, 1300 becomes {240, 1300, 600, 600}. A placement has at most one card, so opening
// load_msg again moves it and the count stays at two.
TEST(RegionalAdsSdk, NativeCardsKeepTheirRectanglesOnePerPlacementAndAdFreeRemovesThem) {
    auto sdk = MakeSdk(AdsMode::Ready);
    sdk.Pump(0);
    sdk.OpenNative("load_msg", 716, 716, 182, 1184, 1080, 1920);
    sdk.OpenNative({0, 0, 50, 50}, "mini_video");
    sdk.OpenNative("load_msg", 600, 600, 240, 1300, 1080, 1920);  // opened again: moved
    ASSERT_EQ(sdk.NativeCards().size(), 2u);
    const auto* card = sdk.FindCard("load_msg");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rect, (ScreenRect{240, 1300, 600, 600}));
    EXPECT_EQ(card->windowWidth, 1080);
    sdk.Close("mini_video");
    EXPECT_EQ(sdk.NativeCards().size(), 1u);

    sdk.Open("banner");
    EXPECT_TRUE(sdk.BannerShown());
    // Going ad-free takes down what is already on screen as well as refusing later full-screen
    // advertisements, which report AD_NOT_READY at the next pump.
    sdk.SetAdFree(true);
    EXPECT_FALSE(sdk.BannerShown());
    EXPECT_TRUE(sdk.NativeCards().empty());
    Outcome fs, rv;
    OpenInto(sdk, "level_up", fs);
    EXPECT_EQ(sdk.Shown(), nullptr);
    OpenInto(sdk, "dj_mfzs", rv);
    EXPECT_NE(sdk.Shown(), nullptr) << "rewarded videos still play without advertisements";
    sdk.Pump(1);
    EXPECT_EQ(fs.result, AD_NOT_READY);
}

// The one-second delay starts at the first pump, at 50, so the switch is still empty at 50.5 and
// known at 51. An unknown name gives the same empty text as one that has not arrived.
TEST(RegionalAdsSdk, SwitchesAreEmptyUntilTheyArriveAndEveryCallIsRecorded) {
    RegionalSdkOptions o;
    o.switches = {{"vlogo", "0"}};
    o.switchesDelaySeconds = 1.0;
    o.channel = "oppo";
    HeadlessRegionalAdsSdk sdk(o);
    EXPECT_EQ(sdk.CustomSwitch("vlogo"), "") << "nothing is known before the SDK has started";
    sdk.Pump(50);
    sdk.Pump(50.5);
    EXPECT_EQ(sdk.CustomSwitch("vlogo"), "");
    sdk.Pump(51);
    EXPECT_EQ(sdk.CustomSwitch("vlogo"), "0");
    EXPECT_EQ(sdk.CustomSwitch("other"), "");
    EXPECT_EQ(sdk.ChannelName(), "oppo");
    sdk.ClearLines();
    sdk.CustomEvent("ad_video_ready", {{"ad_pos", "dj_mfzs"}, {"bad", "\xff"}});
    sdk.CallActivityFunction("screenDebugDialog");
    ASSERT_EQ(sdk.Lines().size(), 2u);
    const auto line = nlohmann::json::parse(sdk.Lines()[0]);
    EXPECT_EQ(line["sdk"], "regional");
    EXPECT_EQ(line["call"], "CustomEvent");
    EXPECT_EQ(line["event"], "ad_video_ready");
    EXPECT_EQ(line["properties"]["ad_pos"], "dj_mfzs");
    // Recorded time counts from the first pump: 51 - 50 = 1.0.
    EXPECT_DOUBLE_EQ(line["time"].get<double>(), 1.0);
    EXPECT_EQ(nlohmann::json::parse(sdk.Lines()[1])["name"], "screenDebugDialog");
}

// Queries are recorded too (the line says what was asked and answered); names that would
// break a JSON line are escaped or replaced, never passed through.
TEST(RegionalAdsSdk, EveryLineIsReadableJsonWhateverTheNames) {
    HeadlessRegionalAdsSdk sdk;
    sdk.Pump(0);
    EXPECT_TRUE(sdk.IsDue("level_up", 5));
    sdk.IsReady("say \"hi\"\\\n\t\x01");
    // Each of the two broken bytes gets its own replacement character, while c3 a9 is valid UTF-8
    // and must come through unchanged.
    sdk.CustomEvent("ev", {{"bad", "\xff\xc3"}, {"ok", "\xc3\xa9"}});
    const std::vector<std::string> lines = sdk.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const auto due = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(due["call"], "IsDue");
    EXPECT_EQ(due["placement"], "level_up");
    EXPECT_EQ(due["count"], 5);
    EXPECT_EQ(due["due"], true);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["placement"], "say \"hi\"\\\n\t\x01");
    const auto ev = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(ev["properties"]["bad"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ev["properties"]["ok"], "\xc3\xa9");
}

// A long run keeps the recent lines in fixed room: the oldest give way whole.
TEST(RegionalAdsSdk, HeadlessLinesStayBoundedAndWholeAsTheOldestGiveWay) {
    HeadlessRegionalAdsSdk sdk;
    // One line is longer than 40 bytes, so this many calls overflow the room and force old lines
    // out. The loop index is passed as the count and so numbers the lines.
    const std::size_t calls = HeadlessRegionalAdsSdk::KEPT_BYTES / 40;  // well past the room
    for (std::size_t i = 0; i < calls; ++i) sdk.IsDue("level_up", static_cast<int>(i));
    const std::vector<std::string> lines = sdk.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), calls);
    // The extra byte per line stands for its separator, which takes up room too.
    std::size_t bytes = 0;
    for (const std::string& l : lines) bytes += l.size() + 1;
    EXPECT_LE(bytes, HeadlessRegionalAdsSdk::KEPT_BYTES);
    // -1 marks that no line has been read yet. The first kept line may have any count; each later
    // one must be exactly one higher, so a gap or a line cut in half fails.
    int previous = -1;
    for (const std::string& l : lines) {
        const int count = nlohmann::json::parse(l)["count"];
        EXPECT_EQ(count, previous < 0 ? count : previous + 1) << "kept lines are consecutive";
        previous = count;
    }
    EXPECT_EQ(previous, static_cast<int>(calls) - 1) << "the newest is kept";
    sdk.ClearLines();
    EXPECT_TRUE(sdk.Lines().empty());
}

TEST(DesktopRegionalAdsSdk, ReadsItsSettingsFromTheRemoteSettingsFileAndAppendsToAnalytics) {
    TempDir dir;
    const std::string settings = dir.File("settings.json");
    // The file is shared with other settings, and only the RegionalSdk part matters here. With a
    // delay of 0 the switches are known at the very first pump.
    TempDir::Write(settings, R"({"AbTestConfig": {"Combo": true},
        "RegionalSdk": {"switches": {"vlogo": "1", "n": 3}, "switchesDelaySeconds": 0, "exitDialog": true}})");
    RegionalSdkOptions o = DesktopRegionalAdsSdk::LoadOptions(settings, {});
    EXPECT_TRUE(o.exitDialog);
    EXPECT_EQ(o.switches.size(), 1u) << "a switch that is not text is dropped";
    {
        // The inner scope destroys the SDK before its file is read back. Its two queries,
        // CustomSwitch and ExitDialogOffered, account for the two lines expected below.
        DesktopRegionalAdsSdk sdk(o, dir.Path().string());
        sdk.Pump(0);
        EXPECT_EQ(sdk.CustomSwitch("vlogo"), "1");
        EXPECT_TRUE(sdk.ExitDialogOffered());
    }
    std::ifstream in(dir.File("analytics.jsonl"));
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(nlohmann::json::parse(line)["sdk"], "regional");
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_FALSE(DesktopRegionalAdsSdk::LoadOptions(dir.File("missing.json"), {}).exitDialog);
}

}  // namespace
}  // namespace blob::test
