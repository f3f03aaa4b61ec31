/*
 * Drives the blob manager through whole game situations in a headless app: merges, points, locks,
 * stage changes, the camera, and saving and restoring the field. The fixture writes the A/B
 * settings and the stage first, then loads a scene of level systems, tube, camera and launcher,
 * and starts the level. Tests act by direct calls such as MergeBlobs() or Finish(), let frames
 * pass and read the result back from the managers. Those managers are singletons and the saved
 * field lives in the preferences store, so settings, flags and stored text must be in place before
 * the load that is to see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "BlobFieldFixture.h"
#include "engine/core/Time.h"
#include "engine/json/JsonRecord.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/UiFactory.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/ComboManager.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/ui/GameScreensLayout.h"
#include "game/ui/MidTermProgressionPanel.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

using blob::Vector2;
using blob::Vector3;
using Hypercasual::Core::LevelManager;

namespace {

// The tube beside the real level systems (stage controller, gate with locks, level state),
// a camera the field manager moves and a launcher holding a blob; the level is playing.
class Field : public BlobField {
protected:
    blob::Node* camera = nullptr;
    // Like the camera, assigned again by MakeScene() at each load, so read it through the member
    // after a reload instead of keeping a copy.
    BlobSpawner* spawner = nullptr;
    // Both flags are read while the scene is being made, so set them before BuildField(); later
    // changes have no effect until the next load.
    bool withScreens = false;  // the mid-term screen on a canvas
    bool withCombos = false;

    // Takes a plain function pointer, so the lambda passed in cannot capture. With null, the
    // default settings are used. Settings and stage are stored before Load() so that the scene
    // comes up with them.
    void BuildField(void (*ab)(AbTestConfig&) = nullptr, std::int32_t stage = 1) {
        SetAbTest(ab ? ab : [](AbTestConfig&) {});
        blob::Prefs::SetInt("stagePrefsName", stage);
        t.app().RegisterScene("field", [this](blob::Scene& s) { MakeScene(s); });
        Load();
    }
    void MakeScene(blob::Scene& s) {
        BuildLevelSystems(s);
        {
            blob::Scene::BuildScope scope(s);
            if (withScreens) screens::BuildMidTermProgressionPanel(blob::UiFactory::CreateCanvas(s)->NodePtr());
            if (withCombos) s.CreateNode("ComboManager")->AddComponent<ComboManager>();
            camera = s.CreateNode("Camera");
            camera->SetPosition({0, 30, -30});
            blob::Node* n = s.CreateNode("BlobSpawner");
            n->SetPosition({0, 38, 0});
            spawner = n->AddComponent<BlobSpawner>();
            spawner->blobTemplate = &BlobTemplates::Blob();
            spawner->camera = camera;
            spawner->maxX = 4.5f;
        }
        SoftBodySceneOptions o;
        o.drops.clear();
        SoftBodyScene::Build(s, o);
        // Set after SoftBodyScene::Build(), since Manager() dereferences the instance and the
        // tube's build is what provides it.
        Manager().camera = camera;
        Manager().blobTemplate = &BlobTemplates::Blob();
    }
    // A fresh load of the scene: what a restart of the game gives, on the same store.
    void Load() {
        t.app().LoadSceneNow("field");
        // A few frames let the new scene's components start before the level is set playing.
        t.Frames(3);
        LevelManager::Instance()->StartLevel();
    }
    BlobManager& Manager() { return *BlobManager::Instance(); }
    Finish* Gate() { return Manager().finish; }
    // Sizes go to the gate's locks in order. The assertion on the count returns from this helper
    // only, so after a mismatch the calling test still runs on with its locks unchanged.
    void SetLocks(std::initializer_list<int> sizes) {
        auto& locks = Gate()->DoorLocks();
        ASSERT_EQ(locks.size(), sizes.size());
        std::size_t i = 0;
        for (int s : sizes) locks[i++]->SetSize(s);
    }
    // Two blobs of `size` made one, as the contact detection does; returns the kept one.
    BlobComputer* Merge(int size, Vector2 at) {
        BlobComputer* a = Spawn(size, at);
        BlobComputer* b = Spawn(size, at + Vector2(0, 0.5f));
        // With merging held off, the two overlapping blobs are joined by the explicit call below
        // and not by their own contacts. No frame passes between spawn and merge. The kept blob is
        // one step up: Merge(3, ...) gives step 4.
        HoldMerges({a, b}, true);
        a->MergeBlobs(a->BlobParticles()[0], b->BlobParticles()[0]);
        return a;
    }
    static bool AnyFlying(const std::vector<BlobSplashParticle*>& drops) {
        return std::any_of(drops.begin(), drops.end(), [](const BlobSplashParticle* d) { return d->IsMovingToTarget(); });
    }
    // Sorted, so that comparisons do not depend on the manager's order of blobs.
    std::vector<int> Sizes() {
        std::vector<int> s;
        for (const BlobComputer* b : Blobs()) s.push_back(b->Size());
        std::sort(s.begin(), s.end());
        return s;
    }
    void TearDown() override {
        // Resets the singletons that this fixture adds to the base one, so that the next test does
        // not meet them.
        blob::PanelManager::ResetInstance();
        ComboManager::ResetInstance();
        BlobSpawner::ResetInstance();
        BlobField::TearDown();
    }
};

TEST_F(Field, ClassicMergeOpensTheLockOneStepAboveOrElseAddsItsStepAfterTheDropsLand) {
    BuildField([](AbTestConfig& ab) { ab.Leaderboard = false; });
    ASSERT_NE(Gate(), nullptr);
    SetLocks({5, 8});

    Merge(3, {-2, 10});  // a step-4 blob: the size-5 lock
    EXPECT_TRUE(Gate()->DoorLocks()[0]->IsOpened());
    EXPECT_FALSE(Gate()->DoorLocks()[1]->IsOpened());
    t.Frames(180);
    EXPECT_EQ(Manager().CurrentLevelPoints(), 0);

    BlobComputer* three = Merge(2, {2, 10});  // no lock of size 4 is closed: points
    const std::vector<BlobSplashParticle*> drops = three->BlobSplashParticles();
    // Without any drops the wait checked below would prove nothing.
    ASSERT_FALSE(drops.empty());
    t.Frames(20);
    EXPECT_EQ(Manager().CurrentLevelPoints(), 0) << "points wait for the drops";
    t.Frames(160);
    EXPECT_EQ(Manager().CurrentLevelPoints(), 3);
    EXPECT_NEAR(LevelManager::Instance()->Progress(), 3.0f / static_cast<float>(Manager().CurrentLevelMaxPoints()), 1e-5f);
}

TEST_F(Field, APointsWinWaitsForTheRunningComboToEnd) {
    withCombos = true;
    BuildField([](AbTestConfig& ab) {
        ab.Leaderboard = false;
        ab.Combo = false;  // the chain is set by hand below
    });
    SetLocks({5, 8});
    // The range must be narrowed before UpdateLevelMaxPoints(), which works out the target from
    // it; the 3 points of the merge are then enough to win.
    Manager().pointsPerLevelRange = {1, 1};
    Manager().UpdateLevelMaxPoints();
    ComboManager* combos = ComboManager::Instance();
    ASSERT_NE(combos, nullptr);

    Merge(2, {2, 10});  // no lock of size 4: points, past the target once the drops land
    for (int i = 0; i < 300; ++i) {
        // Renewing the merge time before each frame keeps the combo alive for all 300 frames, well
        // past the 2 s after which it would lapse.
        combos->lastMergeTime = blob::Time::GameTime();
        t.Frames(1);
    }
    EXPECT_EQ(Manager().CurrentLevelPoints(), 3) << "the points have landed";
    EXPECT_TRUE(LevelManager::Instance()->IsPlaying()) << "no win while a combo runs";
    t.Frames(150);  // the combo's 2 s run out
    EXPECT_FALSE(LevelManager::Instance()->IsPlaying());
    // The win also starts the count of points afresh, from 3 back to 0.
    EXPECT_EQ(Manager().CurrentLevelPoints(), 0);
}

TEST_F(Field, LongLevelsLeaveTheDropsOfAMergeThatOpensNoLockLying) {
    BuildField([](AbTestConfig& ab) { ab.LongLevels = true; });
    SetLocks({5, 8});
    const std::vector<BlobSplashParticle*> drops = Merge(2, {0, 10})->BlobSplashParticles();
    t.Frames(40);
    EXPECT_FALSE(AnyFlying(drops));
    // That makes 180 frames in all, the span after which the classic test finds its drops landed
    // and counted.
    t.Frames(140);
    EXPECT_EQ(Manager().CurrentLevelPoints(), 0);
}

TEST_F(Field, LeaderboardPointsGoToTheScoreAndNeverWinTheLevel) {
    BuildField();  // Leaderboard is on by default
    // A step-5 blob would open a lock of size 6; with both at 9 the merge yields points instead.
    SetLocks({9, 9});
    auto* score = Hypercasual::Core::ScoreManager::Instance();
    // Only the gain is compared, so a score already present does not matter.
    const int before = score->Score();
    Merge(4, {0, 10});  // step 5: 2^5
    t.Frames(200);
    EXPECT_EQ(score->Score(), before + 32);
    EXPECT_TRUE(LevelManager::Instance()->IsPlaying());
}

TEST_F(Field, NewLevelsStepAtElevenRaisesTheStageAndShrinksEveryBlobAndTheHeldOne) {
    BuildField([](AbTestConfig& ab) { ab.NewLevels = true; });
    // Gives the launcher time to take up a blob.
    t.Frames(40);
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    const int held = spawner->CurrentBlob()->Size();
    const int stage = LevelController::Instance()->CurrentStage();
    Spawn(1, {-3, 4});
    Spawn(3, {3, 4});
    Merge(10, {0, 20});
    EXPECT_EQ(LevelController::Instance()->CurrentStage(), stage + 1);
    // Two tens make an 11, which raises the stage and then shrinks with the rest: 1 is gone, 3
    // becomes 2, 11 becomes 10. The launcher's blob is not in this list, hence its own check
    // below, where a step 1 stays at 1.
    EXPECT_EQ(Sizes(), (std::vector<int>{2, 10})) << "step 1 vanishes, the others go a step down";
    EXPECT_EQ(spawner->CurrentBlob()->Size(), std::max(held - 1, 1));
}

TEST_F(Field, ClassicStagesShrinkTheFieldAtTheFinishFromStageSixOn) {
    struct Case {
        int from;
        std::vector<int> after;
    };
    // The stage being entered decides: from 4 the field enters stage 5 and keeps {1, 3}; from 5 it
    // enters 6, so step 1 vanishes and 3 becomes 2.
    for (const Case& c : {Case{4, {1, 3}}, Case{5, {2}}, Case{7, {2}}}) {
        SCOPED_TRACE(c.from);
        BuildField(nullptr, c.from);
        Spawn(1, {-3, 4});
        Spawn(3, {3, 4});
        Manager().Finish();
        EXPECT_EQ(LevelController::Instance()->CurrentStage(), c.from + 1);
        EXPECT_EQ(Sizes(), c.after);
        // Checked with no frame in between: Finish() itself begins the transition and blocks the
        // launcher.
        EXPECT_TRUE(GameStateManager::Instance()->IsTransitionInProgress());
        EXPECT_FALSE(spawner->CanSpawn());
    }
}

TEST_F(Field, TheFinishOfStagesFourToSixOpensTheMidTermScreenAndEveryFinishSendsTheStagesItems) {
    struct Case {
        int stage;
        bool leaderboard;
        bool midTerm;
        bool opens;
    };
    // Stages 3 and 7 bracket the range from outside, 4 and 6 are its ends. The two cases at stage
    // 5 show that the leaderboard, or the mid-term setting being off, keeps the screen shut even
    // inside it.
    for (const Case& c : {Case{3, false, true, false}, Case{4, false, true, true}, Case{6, false, true, true},
                          Case{7, false, true, false}, Case{5, true, true, false}, Case{5, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " leaderboard " << c.leaderboard << " mid-term "
                                        << c.midTerm);
        // A new recorder for each case, so that the count below covers this finish alone.
        blob::HeadlessRegionalAdsSdk sdk;
        blob::RegionalAdsSdkBinding binding(sdk);
        withScreens = true;
        // Static because the settings lambda must convert to a function pointer and so cannot
        // capture the loop's case.
        static Case current;
        current = c;
        BuildField(
            [](AbTestConfig& ab) {
                ab.Leaderboard = current.leaderboard;
                ab.MidTermProgression = current.midTerm;
            },
            c.stage);
        ASSERT_FALSE(blob::PanelManager::Instance()->IsOpen<MidTermProgressionPanel>());
        Manager().Finish();
        EXPECT_EQ(blob::PanelManager::Instance()->IsOpen<MidTermProgressionPanel>(), c.opens);
        int sent = 0;
        for (const std::string& line : sdk.Lines()) {
            const auto j = nlohmann::json::parse(line);
            if (j["call"] != "CustomEvent" || j["event"] != "self_level_items") continue;
            ++sent;
            // The id is the stage just finished, as text, although Finish() moves the level
            // controller on to the next one.
            EXPECT_EQ(j["properties"]["level_id"], std::to_string(c.stage));
        }
        EXPECT_EQ(sent, 1);
    }
}

TEST_F(Field, TheCameraFollowsTheLowestBlobDownOnlyAtItsSpeed) {
    BuildField();
    const float y0 = camera->Position().y;
    t.Frames(30);
    EXPECT_FLOAT_EQ(camera->Position().y, y0) << "no blobs, no move";
    Spawn(1, {0, 5});
    t.Frames(60);
    // The 60 frames are one second of game time; the tolerance leaves room for a frame or two of
    // movement.
    EXPECT_NEAR(camera->Position().y, y0 - 0.5f, 0.02f) << "half a unit per second";
    EXPECT_TRUE(Manager().IsCameraMoving());
    // Puts the camera so low that following the blob would mean rising.
    camera->SetPosition({0, 2, -30});
    t.Frames(10);
    EXPECT_FLOAT_EQ(camera->Position().y, 2) << "never up";
}

TEST_F(Field, LosingFocusSavesThreeBlobsThatTheNextStartRestoresActiveWithTheCameraFiveAbove) {
    BuildField();
    Spawn(1, {-3, 3});
    Spawn(2, {0, 6});
    Spawn(3, {3, 12});
    t.Frames(90);
    std::vector<std::vector<Vector3>> saved;
    for (const BlobComputer* b : Blobs()) saved.push_back(b->GetBlobInfo().positions);
    // The event is only queued here; the frame after it lets the game handle it and write the
    // store.
    t.app().InjectEvent({blob::PlatformEvent::Type::FocusLost});
    t.Frame();
    const std::string text = blob::Prefs::GetString("gameStatePrefName");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(text.rfind("{\"blobsInfo\":[{\"size\":", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\"isInTransition\":false}"), std::string::npos);

    // Load() and not BuildField(): the same scene is made again over the store just written, with
    // settings and stage left alone.
    Load();
    ASSERT_EQ(Blobs().size(), 3u);
    float low = 1e9f;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Blobs()[i]->IsActive());
        // The blobs come back in the order they were spawned, with sizes 1, 2 and 3.
        EXPECT_EQ(Blobs()[i]->Size(), static_cast<int>(i) + 1);
        low = std::min(low, Blobs()[i]->GetNode().Position().y);
    }
    // The tolerance is wide because blobs and camera may move during the frames that Load() runs.
    EXPECT_NEAR(camera->Position().y, low + 5, 0.3f);
}

TEST_F(Field, ASavedFieldRoundTripsItsParticlePositionsExactly) {
    BuildField();
    Spawn(2, {0, 6});
    t.Frames(30);
    // No frame may run between saving and comparing, or the live particles would move away from
    // the saved ones.
    Manager().SaveField();
    GameState state;
    std::string error;
    ASSERT_TRUE(GameState::FromJson(blob::Prefs::GetString("gameStatePrefName"), state, error)) << error;
    ASSERT_EQ(state.blobsInfo.size(), 1u);
    // Compared for equality without tolerance, so the text has to carry enough digits to give back
    // the same floats.
    EXPECT_EQ(state.blobsInfo[0].positions, Blobs()[0]->GetBlobInfo().positions);
    EXPECT_EQ(state.ToJson(), blob::JsonRecord::Write(state)) << "the record writer's text";
}

TEST_F(Field, AnUnreadableSavedFieldIsKeptAsideAndTheGameStartsEmpty) {
    // In turn: text cut off midway, an array at the top, a size given as a string, an object in
    // place of the blob list, and a size of 0, which is well-formed JSON but still refused.
    for (const char* text : {"{\"blobsInfo\":[{\"size\":2,\"positions\":[{\"x\":1", "[1,2]",
                             "{\"blobsInfo\":[{\"size\":\"3\",\"positions\":[]}]}", "{\"blobsInfo\":{}}",
                             "{\"blobsInfo\":[{\"size\":0,\"positions\":[{\"x\":0,\"y\":0,\"z\":0}]}]}"}) {
        SCOPED_TRACE(text);
        blob::Prefs::SetString("gameStatePrefName", text);
        BuildField();
        t.Frames(5);
        EXPECT_TRUE(Blobs().empty());
        // The texts all differ, so a copy left by the previous pass could not satisfy this check.
        EXPECT_EQ(blob::Prefs::GetString(Manager().CorruptPrefName()), text);
    }
}

TEST_F(Field, AReaderTakesMembersInAnyOrderIgnoresUnknownOnesAndDefaultsMissingOnes) {
    GameState state;
    std::string error;
    ASSERT_TRUE(GameState::FromJson(
        "{\"extra\":1,\"isInTransition\":true,\"blobsInfo\":[{\"positions\":[{\"z\":0,\"y\":1,\"x\":2},"
        "{\"x\":3,\"y\":1},{\"x\":2,\"y\":0,\"z\":0}],\"size\":4,\"colour\":\"red\"}]}",
        state, error))
        << error;
    EXPECT_TRUE(state.isInTransition);
    ASSERT_EQ(state.blobsInfo.size(), 1u);
    EXPECT_EQ(state.blobsInfo[0].size, 4);
    EXPECT_EQ(state.blobsInfo[0].positions[0], Vector3(2, 1, 0));
    // This position has no z in the text, which reads as 0.
    EXPECT_EQ(state.blobsInfo[0].positions[1], Vector3(3, 1, 0));
    // Read into the state already filled above, so this also shows that missing members are reset
    // and do not keep their old values.
    ASSERT_TRUE(GameState::FromJson("{}", state, error));
    EXPECT_TRUE(state.blobsInfo.empty());
    EXPECT_FALSE(state.isInTransition);
}

}  // namespace
