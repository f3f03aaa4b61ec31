/*
 * Checks how the level controller picks, builds and hands on stages, by seeding the key-value
 * store, letting the controller come up and reading back the store and the scene. Order matters:
 * switches and stored values go in first, because the controller works out its stage from them.
 * Tests of the controller's own state make it alone, while those that look at built stages, the
 * level state or the score go through BuildLevels. FinishStage then drives the hand-over, leaving
 * the old stage reachable as PreviousLevel until ClearPreviousStage.
 */
#include "game/level/LevelController.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "framework/ScoreManager.h"
#include "game/level/LevelFixture.h"
#include "game/level/ZoningManager.h"
#include "game/services/OriginAdsRect.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

namespace {

using namespace blob;
using Hypercasual::Core::ScoreManager;

class LevelControllerTest : public LevelFixture {
protected:
    // Sets the stage inside the build scope, so that it counts as a value brought by the scene
    // rather than one changed afterwards. The default 0 stands for no stage set there, which
    // leaves the stored one to be used.
    LevelController* MakeController(std::int32_t sceneStage = 0) {
        Scene::BuildScope scope(t.scene());
        auto* c = t.scene().CreateNode("LevelController")->AddComponent<LevelController>();
        c->currentStage = sceneStage;
        return c;
    }
    // Gives a world position, so points under two different stage nodes can be compared directly.
    // The named child has to exist, as the result of Find is dereferenced unchecked.
    static Vector3 WorldOf(Node* stage, const char* child) { return stage->Find(child)->Position(); }
};

// The one-time stage migration of the new levels: a stored stage goes back by 4 (not
// below 1) once; with NewLevels off neither the stage nor the flag is touched.
struct MigrationCase {
    bool newLevels;
    // Empty means the key is not written at all, as on a first launch, which differs from storing
    // 0.
    std::optional<int> storedStage;
    std::optional<int> storedFlag;
    int stage;
    // Empty means the key must still be absent afterwards, not merely hold some default.
    std::optional<int> flag;
};

class StageMigration : public LevelControllerTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(StageMigration, MovesTheStoredStageBackOnceUnderNewLevels) {
    const MigrationCase& c = GetParam();
    Switches(c.newLevels ? NewLevels() : Classic());
    if (c.storedStage) t.store().SetInt("stagePrefsName", *c.storedStage);
    if (c.storedFlag) t.store().SetInt("isFirstLaunchV1_6", *c.storedFlag);
    LevelController* controller = MakeController();
    EXPECT_EQ(controller->CurrentStage(), c.stage);
    // The condition groups as (storedStage or newLevels): a migration writes its stage even when
    // nothing was stored, so the third case reads 1 back. The -1 is the default for an absent key.
    EXPECT_EQ(t.store().GetInt("stagePrefsName", -1), c.storedStage || c.newLevels ? c.stage : -1);
    if (c.flag) EXPECT_EQ(t.store().GetInt("isFirstLaunchV1_6", -1), *c.flag);
    else EXPECT_FALSE(t.store().HasKey("isFirstLaunchV1_6"));
}

// Worked through: 3 - 4 = -1 is raised to 1, and 10 - 4 = 6. With the flag already at 1, the
// stored 10 stays 10, so a second launch does not move the player back again.
INSTANTIATE_TEST_SUITE_P(Cases, StageMigration,
                         ::testing::Values(MigrationCase{true, 3, std::nullopt, 1, 1},
                                           MigrationCase{true, 10, std::nullopt, 6, 1},
                                           MigrationCase{true, std::nullopt, std::nullopt, 1, 1},
                                           MigrationCase{true, 10, 1, 10, 1},  // the next launch
                                           MigrationCase{false, 10, std::nullopt, 10, std::nullopt}));

// A stage set in the scene is kept in a development build (to try a stage out); a release
// build always loads the stored one.
struct SceneStageCase {
    bool dev;
    int stage;
};
class SceneStage : public ::testing::TestWithParam<SceneStageCase> {};

// Builds its own app instead of using the fixture, since the dev flag has to be in the config
// before the app is constructed. It therefore also sets and resets the static config records
// itself.
TEST_P(SceneStage, SurvivesOnlyInADevelopmentBuild) {
    RemoteConfigLoader::ResetRecords();
    RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
    AppConfig config;
    config.dev = GetParam().dev;
    blob::test::TestApp app(config);
    app.store().SetInt("stagePrefsName", 2);
    LevelController* c = nullptr;
    {
        Scene::BuildScope scope(app.scene());
        c = app.scene().CreateNode("LevelController")->AddComponent<LevelController>();
        c->currentStage = 5;  // set in the scene
    }
    EXPECT_EQ(c->CurrentStage(), GetParam().stage);
    RemoteConfigLoader::ResetRecords();
    // The stage reader is static and would outlive this app, so it is detached before the next
    // test asks for colours.
    BlobColorUtility::SetStageReader(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builds, SceneStage, ::testing::Values(SceneStageCase{true, 5}, SceneStageCase{false, 2}));

TEST_F(LevelControllerTest, FirstLaunchBuildsTheFirstStage) {
    Switches(Classic());
    LevelController* c = BuildLevels();
    EXPECT_EQ(c->CurrentStage(), 1);
    ASSERT_NE(c->CurrentLevel(), nullptr);
    EXPECT_EQ(c->CurrentLevel()->Name(), Stages().ClassicDefs()[0].name);
    EXPECT_EQ(BlobColorUtility::CurrentStage(), 1) << "the colours follow the stage";
}

TEST_F(LevelControllerTest, TheControllerOpensTheBannerAndOnItsFirstFrameThePushVideo) {
    Switches(Classic());
    HeadlessRegionalAdsSdk sdk;
    RegionalAdsSdkBinding binding(sdk);
    // The push flag is static: one left true by an earlier test would let the check below pass
    // without any opening.
    OriginAdsRect::ResetStatics();
    MakeController();
    {
        // After the level systems, as in the game scene.
        Scene::BuildScope scope(t.scene());
        t.scene().CreateNode("OriginAdsRect")->AddComponent<OriginAdsRect>();
    }
    t.Frame();
    const std::vector<std::string> lines = sdk.Lines();
    const bool bannerOpened = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        const auto j = nlohmann::json::parse(l);
        // The order of the two conditions counts: indexing a const json object requires the key to
        // exist, so the placement is looked up only on lines that are Open calls.
        return j["call"] == "Open" && j["placement"] == "banner";
    });
    EXPECT_TRUE(bannerOpened);
    EXPECT_TRUE(OriginAdsRect::isPushItemOpen);
    OriginAdsRect::ResetStatics();
}

// Stage 7 finished: stage 8 is stored, its template hangs below the old stage (its
// Beginning on the old Ending), the old one moves back a hair and narrows; clearing removes
// it at the end of the frame.
TEST_F(LevelControllerTest, FinishStageBuildsTheNextStageJoinedBelowAndClearsTheOld) {
    Switches(Classic());
    t.store().SetInt("stagePrefsName", 7);
    LevelController* c = BuildLevels();
    Node* old = c->CurrentLevel();
    ASSERT_NE(old, nullptr);
    // Copied before FinishStage, which moves and narrows the old stage. Reading the Ending
    // afterwards would give a point already shifted by that change.
    const Vector3 oldPos = old->Position(), oldScale = old->LocalScale();
    const Vector3 oldEnding = WorldOf(old, "Ending");
    c->FinishStage();
    EXPECT_EQ(c->CurrentStage(), 8);
    EXPECT_EQ(t.store().GetInt("stagePrefsName", 0), 8);
    Node* next = c->CurrentLevel();
    ASSERT_NE(next, old);
    // Definitions are indexed from 0, so stage 8 is entry 7.
    EXPECT_EQ(next->Name(), Stages().ClassicDefs()[7].name);
    EXPECT_EQ(c->PreviousLevel(), old);
    const Vector3 begin = WorldOf(next, "Beginning");
    EXPECT_NEAR(begin.x, oldEnding.x, 1e-4f);
    EXPECT_NEAR(begin.y, oldEnding.y, 1e-4f);
    EXPECT_NEAR(old->Position().z, oldPos.z - 0.01f, 1e-6f);
    EXPECT_NEAR(old->LocalScale().x, oldScale.x * 0.999f, 1e-6f);
    EXPECT_EQ(old->LocalScale().y, oldScale.y);
    EXPECT_EQ(old->LocalScale().z, oldScale.z);

    // A weak handle, because the raw pointer may not be touched once the frame below has removed
    // the node.
    Weak<Node> gone(old);
    c->ClearPreviousStage();
    t.Frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(c->PreviousLevel(), nullptr);
    EXPECT_TRUE(next->ActiveInHierarchy());
}

// Long levels: finishing the stage wins the level, but only a level being played.
TEST_F(LevelControllerTest, LongLevelsWinTheLevelWhenTheStageFinishes) {
    AbTestConfig ab;
    ab.LongLevels = true;
    Switches(ab);
    LevelController* c = BuildLevels();
    // The stage still advances here, from 1 to 2, although the win is ignored; the second call
    // takes it to the 3 expected at the end.
    c->FinishStage();
    EXPECT_TRUE(Levels().IsNotPlaying()) << "not playing: the win is ignored";
    Levels().StartLevel();
    c->FinishStage();
    EXPECT_TRUE(Levels().IsWon());
    EXPECT_EQ(c->CurrentStage(), 3);
}

// New levels: the content follows the level number, not the stage.
TEST_F(LevelControllerTest, NewLevelsBuildTheLevelsContent) {
    Switches(NewLevels());
    t.store().SetInt("Level", 3);
    t.store().SetInt("stagePrefsName", 9);
    LevelController* c = BuildLevels();
    // The stored 9 goes through the one-time migration, as no flag is set: 9 - 4 = 5. The level
    // number 3 is untouched and selects entry 2.
    EXPECT_EQ(c->CurrentStage(), 5);
    ASSERT_NE(c->CurrentLevel(), nullptr);
    EXPECT_EQ(c->CurrentLevel()->Name(), Stages().NewLevelDefs()[2].name);
    Levels().SetLevel(4);
    c->FinishStage();
    EXPECT_EQ(c->CurrentLevel()->Name(), Stages().NewLevelDefs()[3].name);
    EXPECT_EQ(c->CurrentStage(), 5) << "the stage moves with merges to step 11 here";
}

// A lost level followed by its completion starts from a score of 0; a won one keeps it.
TEST_F(LevelControllerTest, LostLevelResetsTheScoreAndWonKeepsIt) {
    Switches(Classic());
    BuildLevels();
    ScoreManager& score = *ScoreManager::Instance();
    Levels().StartLevel();
    score.SetScore(40);
    Levels().WinLevel();
    Levels().CompleteLevel();
    EXPECT_EQ(score.Score(), 40);
    // The score is still 40 from the won level, so the 0 below can only come from losing and
    // completing this one.
    Levels().StartLevel();
    Levels().LoseLevel();
    Levels().CompleteLevel();
    EXPECT_EQ(score.Score(), 0);
}

// Zoning on: the stage shows the stored theme; finishing it moves the theme on, and past
// the last theme back to the first.
TEST_F(LevelControllerTest, ZoningCyclesTheThemesFromStageToStage) {
    AbTestConfig ab;
    ab.Zoning = true;
    Switches(ab);
    const auto& themes = Stages().Zonings();
    // With three or more themes, last - 1, last and 0 are different indices, so each step shows a
    // real change. For three themes the run is 1, 2, 0.
    ASSERT_GE(themes.size(), 3u);
    const int last = static_cast<int>(themes.size()) - 1;
    t.store().SetInt("CurrentZoningKey", last - 1);
    LevelController* c = BuildLevels();
    auto wallMaterial = [](Node* stage) {
        return stage->Find("LeftWall/Mesh")->GetComponent<MeshRenderer>()->SharedMaterial();
    };
    auto backgroundMaterial = [](Node* stage) {
        return stage->Find("Background/Sheet")->GetComponent<MeshRenderer>()->SharedMaterial();
    };
    EXPECT_EQ(wallMaterial(c->CurrentLevel()), themes[static_cast<std::size_t>(last - 1)]->WallMaterial);
    EXPECT_EQ(backgroundMaterial(c->CurrentLevel()), themes[static_cast<std::size_t>(last - 1)]->BackgroundMaterial);
    c->FinishStage();
    t.Frame();
    EXPECT_EQ(t.store().GetInt("CurrentZoningKey", -1), last);
    EXPECT_EQ(wallMaterial(c->CurrentLevel()), themes[static_cast<std::size_t>(last)]->WallMaterial);
    // The first old stage is cleared before the next finish, which makes the current one the
    // previous stage in turn.
    c->ClearPreviousStage();
    c->FinishStage();
    t.Frame();
    EXPECT_EQ(t.store().GetInt("CurrentZoningKey", -1), 0);
    EXPECT_EQ(wallMaterial(c->CurrentLevel()), themes[0]->WallMaterial);
}

TEST_F(LevelControllerTest, ZoningIndexReadsClampedAndWraps) {
    Switches(Classic());
    // Sized once and not grown afterwards, because the manager is handed pointers to its elements.
    std::vector<ZoningData> data(3);
    auto* z = t.scene().CreateNode("zoning")->AddComponent<ZoningManager>();
    for (const ZoningData& d : data) z->m_ZoningDatas.push_back(&d);
    EXPECT_EQ(z->CurrentZoningIndex(), 0) << "nothing stored";
    t.store().SetInt("CurrentZoningKey", 2);
    // Resetting the index to -1 makes the next read go to the store again; otherwise the 0 read
    // above could be kept and the new value missed.
    z->m_CurrentZoningIndex = -1;
    EXPECT_EQ(z->CurrentZoningIndex(), 2);
    // From 2 the next index would be 3, which is past the three themes, so it wraps to 0 and is
    // stored at once.
    z->IncrementZoning();
    EXPECT_EQ(z->CurrentZoningIndex(), 0);
    EXPECT_EQ(t.store().GetInt("CurrentZoningKey", -1), 0);
    // Reading and advancing treat the end differently: 7 is clamped to 2 when read, not wrapped to
    // 7 % 3 = 1.
    t.store().SetInt("CurrentZoningKey", 7);
    z->m_CurrentZoningIndex = -1;
    EXPECT_EQ(z->CurrentZoningIndex(), 2) << "a stored index past the themes reads as the last";
}

}  // namespace
