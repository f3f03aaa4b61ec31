/*
 * Plays through the sub-goal card, the settings screen and the bonus buttons in the complete set
 * of screens. A card is opened with DisPlay and ends in one of three ways: Hide takes the reward,
 * Close declines it, and DoubleGet asks for a video first. Its later steps, the pause, the buttons
 * and the advertisement, depend on time, so the tests move the clock in seconds and then look at
 * the level state and the SDK's recorded calls.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Toggle.h"
#include "game/blobs/BonusButton.h"
#include "game/blobs/BonusSystemsBuilder.h"
#include "game/ui/ScreensFixture.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SubGoalFinishPanel.h"
#include "meta/TimeManager.h"
#include "ports/RegionalAdsSdkPump.h"
#include "ports/headless/HeadlessRegionalAdsSdk.h"

using namespace blob;
using Hypercasual::Core::LevelManager;
using State = LevelManager::LevelStateType;

namespace {

// The game's screens with the bonus systems on them, the regional SDK recorded.
class BonusScreens : public screens::test::ScreensFixture {
protected:
    // The pump is a system of the scene, so the recorded SDK's results arrive as frames run.
    BonusScreens() : binding(sdk) {
        t.scene().AddSystem(&pump);
        TimeManager::ResetSession();
    }
    // The pump is a member of this class and is destroyed before the base class's app, so the
    // scene must let go of it here. doubleSize is static and would otherwise carry over into the
    // next test.
    ~BonusScreens() override {
        t.scene().RemoveSystem(&pump);
        SubGoalFinishPanel::doubleSize = false;
    }
    void BuildAll(AbTestConfig ab = NoLeaderboard()) {
        // The records come first, because the builders below run under these switches.
        RemoteConfigLoader::SetRecords(ab, {}, {});
        {
            Scene::BuildScope build(t.scene());
            Node* managers = t.scene().CreateNode("managers");
            scores = managers->AddComponent<Hypercasual::Core::ScoreManager>();
            levels = managers->AddComponent<LevelManager>();
            BuildGameScreens(t.scene());
            BuildBonusSystems(t.scene());
        }
        t.Frames(2);
        panel = SubGoalFinishPanel::Instance;
        ASSERT_NE(panel, nullptr);
    }
    // Every recorded line is a JSON object; only Open calls for the given placement are counted.
    int Opened(const std::string& placement) const {
        int n = 0;
        for (const auto& l : sdk.Lines()) {
            const auto j = nlohmann::json::parse(l);
            if (j["call"] == "Open" && j["placement"] == placement) ++n;
        }
        return n;
    }
    // A null node counts as hidden. Only the node's own flag is read, not those of its parents.
    static bool Shown(const Node* n) { return n && n->ActiveSelf(); }
    // The added half rounds to the nearest frame, so a product that comes out just below a whole
    // number does not lose one: 1.1 s is 66 frames.
    void Seconds(float s) { t.Frames(static_cast<int>(s * 60 + 0.5f)); }

    HeadlessRegionalAdsSdk sdk;
    RegionalAdsSdkBinding binding;
    RegionalAdsSdkPump pump;
    SubGoalFinishPanel* panel = nullptr;
};

}  // namespace

// Kind 1 uses title[0] and offers only the plain reward. The pause follows within half a second
// and the button after a full one, here at 1.1 s.
TEST_F(BonusScreens, AReachedSubGoalShowsItsTitleThenItsGetButtonAndPausesUntilTaken) {
    BuildAll();
    levels->StartLevel();
    int calls = 0;
    panel->DisPlay("128", 1, [&] { ++calls; });
    EXPECT_TRUE(Shown(panel->content));
    EXPECT_TRUE(Shown(panel->title[0]));
    EXPECT_FALSE(Shown(panel->title[1]));
    EXPECT_FALSE(Shown(panel->button_DoubleGet));
    EXPECT_FALSE(Shown(panel->button_Get)) << "the buttons come after a second";
    Seconds(0.5f);
    EXPECT_EQ(levels->LevelState(), State::Paused) << "paused once the card has grown";
    Seconds(0.6f);
    EXPECT_TRUE(Shown(panel->button_Get));
    EXPECT_FALSE(Shown(panel->button_Close));
    EXPECT_EQ(Opened("activity_win"), 1);

    panel->Hide();
    // A second Hide must not pay the reward twice.
    panel->Hide();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown(panel->content));
    EXPECT_EQ(levels->LevelState(), State::Playing);
}

// Kind 2 uses title[1] and the double offer, with a close button in place of the plain one. Close
// resumes the level just as Hide does but never runs the callback, neither the first call's nor
// the dropped one's.
TEST_F(BonusScreens, ASizeUpOfferShowsOnceOffersTheDoubleAndItsCloseNeverRunsTheCallback) {
    BuildAll();
    levels->StartLevel();
    int first = 0, second = 0;
    panel->DisPlay("64", 2, [&] { ++first; });
    panel->DisPlay("32", 2, [&] { ++second; });
    EXPECT_EQ(panel->txt_goalScore->GetText(), "64") << "a second call while shown is dropped";
    EXPECT_TRUE(Shown(panel->title[1]));
    EXPECT_TRUE(Shown(panel->button_DoubleGet));
    Seconds(1.1f);
    EXPECT_TRUE(Shown(panel->button_Close));
    EXPECT_FALSE(Shown(panel->button_Get));
    EXPECT_EQ(Opened("level_up"), 1);
    panel->Close();
    EXPECT_EQ(first + second, 0);
    EXPECT_EQ(levels->LevelState(), State::Playing);
}

// A video dismissed after one second earns nothing and leaves the card open for another try; after
// 3.2 seconds it counts as watched, sets doubleSize and takes the reward.
TEST_F(BonusScreens, TheDoubleRewardNeedsAWatchedVideo) {
    BuildAll();
    int calls = 0;
    panel->DisPlay("64", 2, [&] { ++calls; });
    Seconds(1.1f);
    panel->DoubleGet();
    Seconds(1);
    sdk.DismissShown();  // closed early: a failure
    // The result reaches the card through the pump, which needs frames to run.
    t.Frames(2);
    EXPECT_FALSE(SubGoalFinishPanel::doubleSize);
    EXPECT_TRUE(panel->isShow);

    panel->DoubleGet();
    Seconds(3.2f);
    sdk.DismissShown();
    t.Frames(2);
    EXPECT_TRUE(SubGoalFinishPanel::doubleSize);
    EXPECT_FALSE(panel->isShow);
    EXPECT_EQ(calls, 1);
}

TEST_F(BonusScreens, TakenBeforeTheCardHasGrownTheLevelIsNotPausedAfterwards) {
    BuildAll();
    levels->StartLevel();
    panel->DisPlay("128", 1, {});
    // Five frames are well before the pause at half a second. Hide has to cancel the steps still
    // waiting, or the level would be paused with no card left to resume it. The callback is empty
    // here, and Hide has to cope with that.
    t.Frames(5);
    panel->Hide();
    Seconds(1.5f);
    EXPECT_EQ(levels->LevelState(), State::Playing);
    EXPECT_EQ(Opened("activity_win"), 0) << "nor does its advertisement open";
}

TEST_F(BonusScreens, TheSettingsSwitchesStoreSoundMusicAndVibration) {
    BuildAll();
    auto* settings = Panel<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
    TapField();  // the level starts; the playing screen with the button opens
    Settle();
    Press("Settings Button");
    Settle();
    ASSERT_TRUE(IsOpen<SettingsPanel>());
    EXPECT_TRUE(settings->soundToggle->IsOn());
    settings->soundToggle->SetIsOn(false);
    settings->musicToggle->SetIsOn(false);
    settings->vibrationToggle->SetIsOn(false);
    // The default of -1 tells a stored 0 from a key that was never written. The values are stored
    // by the switches themselves, before the done button is pressed.
    EXPECT_EQ(Prefs::GetInt(SoundManager::IS_SOUND_ACTIVE_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(SoundManager::IS_MUSIC_ACTIVE_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(HapticManager::HAPTIC_ACTIVE_KEY, -1), 0);
    Press("Settings Done Button");
    Settle();
    EXPECT_FALSE(IsOpen<SettingsPanel>());
}

TEST_F(BonusScreens, OnlyTheBonusesOfTheRemoteListGetAButton) {
    AbTestConfig ab = NoLeaderboard();
    ab.BonusActive = {"BonusReshuffle"};
    BuildAll(ab);
    std::vector<BonusButton*> all, shown;
    // Inactive objects are included, so the buttons left out by the list are found too: all three
    // exist and one is active.
    t.scene().FindObjectsOfType(all, true);
    for (BonusButton* b : all)
        if (b->GetNode().ActiveSelf()) shown.push_back(b);
    ASSERT_EQ(all.size(), 3u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetNode().Name(), "Reshuffle Button");
    EXPECT_EQ(shown[0]->m_amountText->GetText(), "2");
}
