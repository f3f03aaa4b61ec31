/*
 * Checks the properties of the analytics events for levels, sub-goals and coins as the SDK
 * receives them. The manager gathers a level's bonus use in static strings and clears them when it
 * sends, so each test begins and ends with a reset. LastEvent reads the newest event back from the
 * SDK's call list.
 */
#include "game/services/TjDataManager.h"

#include "game/services/AdsFixture.h"

#include "game/blobs/BlobSpawner.h"

using namespace blob;

namespace {

class RegionalAnalytics : public AdsScene {
protected:
    void SetUp() override { TjDataManager::ResetLevelItems(); }
    void TearDown() override { TjDataManager::ResetLevelItems(); }
    nlohmann::json LastEvent() const {
        // With no event sent this gives a null value, because back() on an empty list is
        // undefined.
        const auto events = Calls("CustomEvent");
        return events.empty() ? nlohmann::json() : events.back();
    }
};

}  // namespace

TEST_F(RegionalAnalytics, TheLevelsBonusRecordIsSentAndStartsAgain) {
    TjDataManager::AddLevelItem(2);
    TjDataManager::AddLevelItem(4);
    TjDataManager::level_items_vs.assign(1, '1');
    TjDataManager::self_level_items("7");
    auto e = LastEvent();
    EXPECT_EQ(e["event"], "self_level_items");
    EXPECT_EQ(e["properties"]["level_id"], "7");
    // The list starts as "0" and each added item appends a comma and its number: "0", then "0,2",
    // then "0,2,4". Sending puts it back to "0".
    EXPECT_EQ(e["properties"]["level_items_us"], "0,2,4");
    EXPECT_EQ(e["properties"]["level_items_vs"], "1");
    EXPECT_EQ(TjDataManager::level_items_us, "0");
    EXPECT_EQ(TjDataManager::level_items_vs, "0");

    TjDataManager::level_items_us.assign(",,3");  // no leading commas go out
    TjDataManager::self_level_items("8");
    EXPECT_EQ(LastEvent()["properties"]["level_items_us"], "3");
}

TEST_F(RegionalAnalytics, TheSubGoalTargetCarriesTheLaunchersShotsAndResetsThem) {
    auto* launcher = t.scene().CreateNode("BlobSpawner")->AddComponent<BlobSpawner>();
    launcher->SetLevel_ShootCount(13);
    // The launcher is not passed in: its count is picked up from the scene, sent as text and set
    // to 0 for the next sub-goal.
    TjDataManager::self_level_target("4", "3");
    const auto e = LastEvent();
    EXPECT_EQ(e["event"], "self_level_target");
    EXPECT_EQ(e["properties"]["level_target"], "3");
    EXPECT_EQ(e["properties"]["level_shoot"], "13");
    EXPECT_EQ(launcher->GetLevel_ShootCount(), 0);

    TjDataManager::self_golds_analysis("150", "3", "12");
    // The whole object is compared, so an extra property fails as well as a wrong one.
    EXPECT_EQ(LastEvent()["properties"], (nlohmann::json{{"coin_num", "150"}, {"coin_day", "3"}, {"level_part", "12"}}));
}
