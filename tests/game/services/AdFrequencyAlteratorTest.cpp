/*
 * Checks how often interstitials may show, as a function of the days on which the game was played.
 * The fixture fakes a number of play days, publishes the remote records and reads back what the
 * publisher SDK recorded. The day, the records and the play count are shared state, so overrides
 * are cleared after use.
 */
#include "game/services/AdFrequencyAlterator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/services/RemoteConfigLoader.h"
#include "meta/TimeManager.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TestApp.h"

using namespace blob;

namespace {

// The remote records are static, so they are reset on both sides of each test.
class Pacing : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override {
        RemoteConfigLoader::ResetRecords();
        TimeManager::SetTodayOverride(std::nullopt);
    }
    // Plays on `days` distinct calendar days, then publishes the records on the last.
    std::vector<nlohmann::json> PaceAfter(int days, bool active) {
        // DayCount is called for its effect: it counts the current day if it is new. Four rounds
        // use days 20000, 20002, 20004 and 20006 and leave the count at 4.
        for (int d = 0; d < days; ++d) {
            TimeManager::SetTodayOverride(20000 + 2 * d);  // days of play need not follow each other
            TimeManager::DayCount();
        }
        AdConditionConfig ads;
        ads.ActiveAdFrequencyByDay = active;
        RemoteConfigLoader::SetRecords(AbTestConfig{}, ads, AbBonusConfig{});
        t.scene().CreateNode("AdFrequencyAlterator")->AddComponent<AdFrequencyAlterator>();
        t.Frame();  // subscribes on its first frame
        // The records must be set and the component subscribed by now, since the pacing is sent in
        // answer to this event.
        RemoteConfigLoader::OnInitFinishedEvent.Raise();
        std::vector<nlohmann::json> out;
        // Each recorded line is a JSON object. One without an event key compares as null and is
        // skipped.
        for (const auto& l : sdk.Lines())
            if (auto j = nlohmann::json::parse(l); j["event"] == "SetInterstitialDisplayConditions") out.push_back(j);
        return out;
    }
    test::TestApp t;
    // Declared before the binding, which refers to it: members are built in this order and
    // destroyed in reverse.
    Hypercasual::Core::HeadlessPublisherSdk sdk;
    Hypercasual::Core::PublisherSdkBinding binding{sdk};
};

}  // namespace

// Days count from 1, so day 1 reads index 0. Day 9 is past the four entries and takes the last,
// 30.
TEST(AdFrequencyByDay, TheDayPicksItsEntryAndLaterDaysTheLast) {
    const std::vector<std::int32_t> table{60, 50, 40, 30};
    const std::pair<int, int> cases[] = {{1, 60}, {2, 50}, {3, 40}, {4, 30}, {9, 30}};
    for (auto [day, seconds] : cases) EXPECT_EQ(AdFrequencyAlterator::FrequencyForDay(day, table), seconds) << day;
}

TEST_F(Pacing, OnTheFirstDayInterstitialsWaitSixtySeconds) {
    const auto lines = PaceAfter(1, true);
    ASSERT_EQ(lines.size(), 1u);
    const auto& p = lines[0]["properties"];
    EXPECT_EQ(p["delayBeforeFirst"], 60);
    EXPECT_EQ(p["delayBetween"], 60);
    EXPECT_EQ(p["maxGamesBetween"], 3);
    EXPECT_EQ(p["delayAfterRewarded"], -1);
}

TEST_F(Pacing, FromTheFourthDayOfPlayThirtySeconds) {
    const auto lines = PaceAfter(4, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["properties"]["delayBetween"], 30);
}

// With the switch off no conditions are sent at all, not even default ones.
TEST_F(Pacing, SwitchedOffThePublisherKeepsItsOwnPacing) { EXPECT_TRUE(PaceAfter(2, false).empty()); }

// A second call on day 100 changes nothing, and the jump to 107 adds one, not seven. The count is
// kept in the store.
TEST(DayOfPlay, CountsEachCalendarDayOnWhichTheGameIsPlayed) {
    test::TestApp t;
    TimeManager::SetTodayOverride(100);
    EXPECT_EQ(TimeManager::DayCount(), 1);
    EXPECT_EQ(TimeManager::DayCount(), 1);
    TimeManager::SetTodayOverride(107);
    EXPECT_EQ(TimeManager::DayCount(), 2);
    TimeManager::SetTodayOverride(108);
    EXPECT_EQ(TimeManager::DayCount(), 3);
    EXPECT_EQ(t.store().GetInt(TimeManager::DAY_COUNT_KEY), 3);
    // There is no fixture to tear down here, and the override would otherwise last into the next
    // test.
    TimeManager::SetTodayOverride(std::nullopt);
}
