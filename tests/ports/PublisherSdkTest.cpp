// The contract every publisher SDK implementation keeps.
#include "ports/PublisherSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "ports/LogCapture.h"
#include "ports/SdkFactories.h"
#include "ports/TestRecord.h"

namespace blob::test {
namespace {

using Hypercasual::Core::AnalyticsTarget;
using Hypercasual::Core::PublisherSdk;
using nlohmann::json;

// Each test body is instantiated once per Factory, so the same expectations run against every
// listed implementation. The factory owns the SDK, and the reference from Make stays good until
// the next Make or the end of the test.
template <class Factory>
class PublisherSdkContract : public ::testing::Test {
protected:
    // Time is shared by the whole process. The recording test expects a time of exactly 0.25 after
    // one frame, which would fail if an earlier test's frames were still counted.
    void SetUp() override { Time::Reset(); }
    Factory factory;
};

using Implementations = ::testing::Types<HeadlessSdkFactory, DesktopSdkFactory>;
// A further implementation joins the contract by adding a factory with Make and Lines to the list
// above.
TYPED_TEST_SUITE(PublisherSdkContract, Implementations);

// One row: a settings text and the field values the record must hold afterwards. The pointers own
// nothing, so a text built at run time has to outlive the table.
struct SettingsCase {
    const char* settings;
    bool flag;
    int count;
    const char* name;
    std::vector<std::string> names;
    const char* logged;  // part of a warning, or empty
};

TYPED_TEST(PublisherSdkContract, RemoteSettingsOverrideOnlyWhatIsGivenAndWellTyped) {
    const std::vector<std::string> defaultNames{"a", "b"};
    // The text before the brackets is 37 characters long and opens two objects. The 63rd bracket
    // is therefore level 65, the first past the limit of 64, and stands at column 37 + 63 = 100,
    // the place the warning must name.
    const std::string deep = R"({"TestRecord": {"Count": 3, "Names": )" + std::string(100'000, '[') +
                             std::string(100'000, ']') + "}}";
    // A bad field keeps its default while its well-typed neighbours still apply: Count "3" is
    // refused, yet Flag becomes false. A list with one wrong element is refused whole. 4294967296
    // is 2^32, which would turn into 0 if it were cut to 32 bits. The truncated text has 27
    // characters, so its error is at column 28, just past the end.
    const SettingsCase cases[] = {
        {"", true, 10, "plain", defaultNames, ""},
        {R"({"TestRecord": {"Count": 3}})", true, 3, "plain", defaultNames, ""},
        {R"({"TestRecord": {"Flag": false, "Names": ["x"], "Name": "n"}})", false, 10, "n", {"x"}, ""},
        {R"({"TestRecord": {"Count": 3,)", true, 10, "plain", defaultNames, "parse error at line 1, column 28"},
        {R"([1, 2])", true, 10, "plain", defaultNames, "not a JSON object"},
        {R"({"TestRecord": {"Count": "3", "Flag": false}})", false, 10, "plain", defaultNames, "Count must be"},
        {R"({"TestRecord": {"Count": 2.5}})", true, 10, "plain", defaultNames, "Count must be"},
        {R"({"TestRecord": {"Count": 4294967296}})", true, 10, "plain", defaultNames, "Count must be"},
        {R"({"TestRecord": {"Names": ["x", 1]}})", true, 10, "plain", defaultNames, "Names must be"},
        {R"({"TestRecord": {"Colour": 1, "Count": 7}})", true, 7, "plain", defaultNames, "no field 'Colour'"},
        {R"({"TestRecord": 5})", true, 10, "plain", defaultNames, "neither an SDK setting nor a record"},
        {R"({"OtherRecord": {"Count": 9}})", true, 10, "plain", defaultNames, "overrides for OtherRecord"},
        // Writing a value back out recurses once per level: deep text is refused whole.
        {deep.c_str(), true, 10, "plain", defaultNames, "nested deeper than 64 levels at line 1, column 100"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.settings);
        // The capture starts before Make, so warnings from construction and from reading the
        // record both land in it. A new one per row keeps an earlier row's warning from satisfying
        // this one.
        LogCapture log;
        PublisherSdk& sdk = this->factory.Make(c.settings);
        const TestRecord r = sdk.GetRemoteSettingsItem<TestRecord>();
        EXPECT_EQ(r.Flag, c.flag);
        EXPECT_EQ(r.Count, c.count);
        EXPECT_EQ(r.Name, c.name);
        EXPECT_EQ(r.Names, c.names);
        // No row sets Steps, so it must keep its default whatever happens to the other fields.
        EXPECT_EQ(r.Steps, (std::vector<std::int32_t>{60, 50}));
        // An empty text means the log is not checked; it does not assert that nothing was logged.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        }
    }
}

TYPED_TEST(PublisherSdkContract, ReportsReadyOnceAfterTheDelayAndLateSubscribersAtTheNextPump) {
    PublisherSdk& sdk = this->factory.Make(R"({"initDelaySeconds": 1.0})");
    int early = 0, late = 0, dropped = 0;
    sdk.SubscribeInitFinished([&] { ++early; });
    const auto token = sdk.SubscribeInitFinished([&] { ++dropped; });
    sdk.UnsubscribeInitFinished(token);
    sdk.Pump(10.0);  // the first pump starts the clock
    sdk.Pump(10.9);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(early, 0);
    sdk.Pump(11.0);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(early, 1);
    // Subscribing after the SDK is ready still gets one call, made by the pump at 11.1; the pump
    // at 11.2 must not repeat it.
    sdk.SubscribeInitFinished([&] { ++late; });
    EXPECT_EQ(late, 0) << "callbacks never run inside the call";
    sdk.Pump(11.1);
    sdk.Pump(11.2);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(dropped, 0);
}

TYPED_TEST(PublisherSdkContract, DefaultDelayIsAFifthOfASecondAndNullMeansNever) {
    PublisherSdk& quick = this->factory.Make("");
    quick.Pump(0);
    quick.Pump(0.19);
    EXPECT_FALSE(quick.IsInitialized());
    quick.Pump(0.2);
    EXPECT_TRUE(quick.IsInitialized());

    // This Make destroys the SDK behind quick, so quick must not be used from here on. An explicit
    // null differs from a missing key, which gives the 0.2 s default.
    PublisherSdk& never = this->factory.Make(R"({"initDelaySeconds": null})");
    int calls = 0;
    never.SubscribeInitFinished([&] { ++calls; });
    for (double t = 0; t < 100; t += 0.5) never.Pump(t);
    EXPECT_FALSE(never.IsInitialized());
    EXPECT_EQ(calls, 0);
}

TYPED_TEST(PublisherSdkContract, RecordsReportsAndAdCallsAsJsonLines) {
    PublisherSdk& sdk = this->factory.Make(R"({"privacyConsentApplies": true})");
    // 0.25 is exact in binary, so the recorded time can be compared for equality.
    Time::BeginFrame(0.25f);
    sdk.GameStarted("3");
    sdk.GameFinished(true, 120.0f, "3");
    sdk.CustomEvent("StageReach", {{"4", true}}, AnalyticsTarget::Both);
    int displayed = 0;
    bool applies = false;
    sdk.ShowBanner([&] { ++displayed; });
    sdk.IsPrivacyConsentApplicable([&](bool a) { applies = a; });
    sdk.SetInterstitialDisplayConditions(60, 60, 3, -1);
    EXPECT_EQ(displayed, 0);
    // This first pump only starts the ready clock, so answers to calls are delivered without
    // waiting for initialisation.
    sdk.Pump(1.0);
    EXPECT_EQ(displayed, 1);
    EXPECT_TRUE(applies);

    const auto lines = this->factory.Lines();
    ASSERT_EQ(lines.size(), 6u);
    // The whole object is compared, so an extra key, such as the "to" list that CustomEvent
    // writes, would fail here.
    EXPECT_EQ(lines[0], json::parse(R"({"time": 0.25, "event": "GameStarted", "properties": {"levelNumber": "3"}})"));
    EXPECT_EQ(lines[1]["properties"], json::parse(R"({"levelCompleted": true, "score": 120.0, "levelNumber": "3"})"));
    EXPECT_EQ(lines[2]["event"], "StageReach");
    EXPECT_EQ(lines[2]["properties"], json::parse(R"({"4": true})"));
    EXPECT_EQ(lines[2]["to"], json::parse(R"(["publisher", "gameanalytics"])"));
    EXPECT_EQ(lines[3]["event"], "ShowBanner");
    EXPECT_EQ(lines[4]["event"], "IsPrivacyConsentApplicable");
    EXPECT_EQ(lines[5]["properties"]["maxGamesBetween"], 3);
}

TYPED_TEST(PublisherSdkContract, TextsThatAreNotUtf8AreRecordedWithReplacementCharacters) {
    PublisherSdk& sdk = this->factory.Make("");
    sdk.GameStarted("1\xff");
    // A sequence cut off at the end becomes one replacement character however many of its bytes
    // are present: e2 82, two bytes of three, gives a single ef bf bd.
    sdk.CustomEvent("Bonus\xc3", {{"name", std::string("rain\xe2\x82")}});
    const auto lines = this->factory.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["properties"]["levelNumber"], "1\xef\xbf\xbd");
    EXPECT_EQ(lines[1]["event"], "Bonus\xef\xbf\xbd");
    EXPECT_EQ(lines[1]["properties"]["name"], "rain\xef\xbf\xbd");
}

TYPED_TEST(PublisherSdkContract, BuildQueriesComeFromTheSettings) {
    PublisherSdk& plain = this->factory.Make("");
    EXPECT_FALSE(plain.IsChinaBuild());
    EXPECT_EQ(plain.VersionText(), "4.0.0");
    PublisherSdk& china = this->factory.Make(R"({"chinaBuild": true, "sdkVersion": "3.9.1"})");
    EXPECT_TRUE(china.IsChinaBuild());
    EXPECT_EQ(china.VersionText(), "3.9.1");
}

TEST(PublisherSdkBindingTest, BindsForItsScopeAndFallsBackToAHeadlessSdk) {
    PublisherSdk& fallback = PublisherSdk::Current();
    // Declared outside the inner scope so that it outlives the binding, whose end must bring back
    // the very object that was current before.
    Hypercasual::Core::HeadlessPublisherSdk mine;
    {
        Hypercasual::Core::PublisherSdkBinding bind(mine);
        EXPECT_EQ(&PublisherSdk::Current(), &mine);
    }
    EXPECT_EQ(&PublisherSdk::Current(), &fallback);
}

}  // namespace
}  // namespace blob::test
