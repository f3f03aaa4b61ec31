// The progress displays' numbers: lit segments, the plain bar's full event, the level
// numbers, the score count, the mid-term screen and the progress tracker's targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSamples.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/level/LevelController.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/MidTermProgressionPanel.h"
#include "game/ui/ProgressTracker.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/ScreensFixture.h"
#include "game/ui/StageProgressSlider.h"
#include "game/ui/UIMidTermProgression.h"

namespace screens::test {
namespace {

using State = Hypercasual::Core::LevelManager::LevelStateType;

class ProgressDisplaysTest : public ScreensFixture {
protected:
    // The stage number as the mid-term screen reads it, without building any stage.
    void StageController(int stage) {
        // The number is written straight into the field of a disabled controller, with no frame
        // run in between, so the screens find a current stage while the scene holds no stage of
        // its own.
        auto* stages = t.scene().CreateNode("LevelController")->AddComponent<LevelController>();
        stages->SetEnabled(false);
        stages->currentStage = stage;
    }
};

TEST_F(ProgressDisplaysTest, StageBarLightsSegmentsByFillPlusAHundredth) {
    Build();
    StageProgressSlider* bar = Panel<LevelProgressPanel>()->stageProgressSlider;
    ASSERT_EQ(bar->indicators.size(), 10u);
    struct Case {
        float fill;
        int lit;
        float stored;
    } cases[] = {{0, 0, 0},        {0.095f, 1, 0.095f}, {0.295f, 3, 0.295f}, {0.299f, 3, 0.299f},
                 {0.99f, 10, 0.99f}, {1, 10, 1},        {1.3f, 10, 1},       {-0.2f, 0, 0}};
    for (const Case& c : cases) {
        // One bar serves all cases in turn, so the last step from a full bar to -0.2 also proves
        // that lit segments go dark again.
        bar->SetFill(c.fill);
        EXPECT_EQ(bar->LitCount(), c.lit) << c.fill;
        EXPECT_FLOAT_EQ(bar->Fill(), c.stored) << c.fill;
        // The two alpha settings are on a 0 to 255 scale while Alpha() is a fraction, hence the
        // division. Segments light from index 0 upwards without gaps.
        for (int i = 0; i < 10; ++i)
            EXPECT_FLOAT_EQ(bar->indicators[std::size_t(i)]->Alpha(),
                            float(i < c.lit ? bar->indicatorAlhpaMax : bar->indicatorAlhpaMin) / 255.0f)
                << c.fill << " segment " << i;
    }
}

TEST_F(ProgressDisplaysTest, PlainBarRaisesFilledOnEveryFullSet) {
    Build();
    FillProgressSlider* bar = Panel<LevelProgressPanel>()->fillProgressSlider;
    int filled = 0;
    bar->onFilled.Add([&] { ++filled; });
    bar->SetFill(0.5f);
    EXPECT_EQ(filled, 0);
    bar->SetFill(1);
    bar->SetFill(1);
    EXPECT_EQ(filled, 2);
    bar->SetFill(1.3f);
    EXPECT_FLOAT_EQ(bar->Fill(), 1);
    EXPECT_EQ(filled, 3);
}

// The numbers show the current level and the one after it, and the bar is driven by the level
// manager alone; nothing here calls the panel to refresh it.
TEST_F(ProgressDisplaysTest, LevelBarFollowsTheTrackerAndItsNumbersFollowTheLevel) {
    Build();
    LevelProgressPanel* panel = Panel<LevelProgressPanel>();
    StageProgressSlider* bar = panel->stageProgressSlider;
    EXPECT_EQ(bar->currentLevelIndicator->GetText(), "1");
    EXPECT_EQ(bar->nextLevelIndicator->GetText(), "2");
    EXPECT_FALSE(panel->fillProgressSlider->NodePtr()->ActiveSelf()) << "the stage type hides the plain bar";
    // No frame runs between this call and the checks, so the panel has to take the progress over
    // within the call. With the added hundredth, 0.43 lights four segments.
    levels->SetProgress(0.42f);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.42f);
    EXPECT_EQ(bar->LitCount(), 4);
    levels->SetLevel(2);
    EXPECT_EQ(bar->currentLevelIndicator->GetText(), "2");
    EXPECT_EQ(bar->nextLevelIndicator->GetText(), "3");

    // Where droplets fly: the bar's two ends, left to right at one height, on screen.
    const blob::Vector2 start = panel->BarStart(), end = panel->BarEnd();
    EXPECT_LT(start.x, end.x);
    EXPECT_FLOAT_EQ(start.y, end.y);
    // Pixel y grows upwards here, so the top of the screen means a large value: above 1632 of
    // 1920.
    EXPECT_GT(start.y, 1920 * 0.85f) << "at the top of the screen";
    EXPECT_GT(start.x, 0);
    EXPECT_LT(end.x, 1080);
}

// The two score nodes live in the world while the bar lives on the canvas. The check goes the way
// back: it takes a node's world position, projects it through the camera and expects the bar end's
// pixel within half a pixel.
TEST_F(ProgressDisplaysTest, ScoreEndsSitOnTheFieldPlaneWhereTheBarIsSeenAndFollowTheCamera) {
    Build();
    blob::Camera* camera = blob::samples::AddCamera(t.scene(), 20, false, 60, blob::Color::White());
    LevelProgressPanel* panel = Panel<LevelProgressPanel>();
    ASSERT_NE(panel->scoreStart, nullptr);
    ASSERT_NE(panel->scoreEnd, nullptr);
    // The second height is what proves the following; ends placed just once would match at the
    // first height and miss at the second.
    for (float cameraY : {0.0f, -35.0f}) {
        camera->GetNode().SetPosition({0, cameraY, -20});
        // The camera moves first and a frame runs after it, because the nodes are brought to their
        // new places during the frame. Reading them straight after SetPosition would give the
        // places for the old camera.
        t.Frame();
        for (auto [node, pixel] : {std::pair{panel->scoreStart, panel->BarStart()}, std::pair{panel->scoreEnd, panel->BarEnd()}}) {
            const blob::Vector3 world = node->Position();
            // The field lies at z = 0, 20 units in front of the camera at z = -20.
            EXPECT_NEAR(world.z, 0, 1e-3f);
            const blob::Vector3 seen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(seen.x, pixel.x, 0.5f) << "camera at " << cameraY;
            EXPECT_NEAR(seen.y, pixel.y, 0.5f) << "camera at " << cameraY;
        }
    }
}

// The default configuration stands for a player's build. The button is inactive and cannot be
// pressed, so its handler is called directly: it has to refuse by itself, leaving the level at 1
// and the play going on.
TEST_F(ProgressDisplaysTest, PlayersBuildsHaveNoLevelButtonsAndIgnoreTheirClicks) {
    Build();
    TapField();
    LevelProgressPanel* panel = Panel<LevelProgressPanel>();
    EXPECT_FALSE(panel->nextLevelButtonDEBUG->NodePtr()->ActiveInHierarchy());
    panel->OnNextLevelClick();
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(levels->LevelState(), State::Playing);
}

// The same screens in an app whose dev flag is set. The flag has to go in through the constructor,
// because the app is created with its configuration and the screens are built afterwards.
class DevBuildDisplaysTest : public ScreensFixture {
protected:
    // Static because it runs before the base class is constructed, when no member may be used yet.
    static blob::AppConfig Dev() {
        blob::AppConfig c;
        c.dev = true;
        return c;
    }
    DevBuildDisplaysTest() : ScreensFixture(Dev()) {}
};

// Stepping goes 1 to 2, back to 1, and then stays at 1. Each step also restarts play at once,
// without going through the start screen.
TEST_F(DevBuildDisplaysTest, LevelButtonsStepTheLevelAndRestartIt) {
    Build();
    TapField();
    Press("Next Level Debug");
    EXPECT_EQ(levels->Level(), 2);
    EXPECT_EQ(levels->LevelState(), State::Playing) << "restarted";
    Press("Previous Level Debug");
    Press("Previous Level Debug");  // not below the first level
    EXPECT_EQ(levels->Level(), 1);
}

// The shown number runs towards the score over several frames. A new score during the run starts a
// fresh count from the number on display, so the player never sees it fall back.
TEST_F(ProgressDisplaysTest, ScoreCountsThroughIntermediateNumbersAndRestartsFromTheShownOne) {
    Build();
    ScorePanel* panel = Panel<ScorePanel>();
    scores->SetScore(100);
    // Half a second lets the first count finish, so the next one starts from exactly 100.
    t.Frames(30);
    ASSERT_EQ(panel->ScoreText->GetText(), "100");
    scores->SetScore(160);
    std::vector<int> shown;
    // Nine frames, 0.15 s, stay inside the count: the number has left 100, has not reached 160 and
    // never goes down on the way.
    for (int i = 0; i < 9; ++i) {
        t.Frame();
        shown.push_back(panel->Score());
    }
    EXPECT_GT(shown.front(), 100);
    EXPECT_LT(shown.back(), 160);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    const int midway = panel->Score();
    scores->SetScore(200);  // during the count: from what is shown, for a full duration
    t.Frame();
    // One frame into the new count the number may neither drop below what was on display nor leap
    // close to 200.
    EXPECT_GE(panel->Score(), midway);
    EXPECT_LT(panel->Score(), 170);
    t.Frames(11);  // 0.2 s of the new count
    // 1 + 11 = 12 frames have passed and the count still runs, so the second score did not just
    // use up what was left of the first count. Eight more frames, 20 in all, finish it.
    EXPECT_LT(panel->Score(), 200);
    t.Frames(8);
    EXPECT_EQ(panel->Score(), 200);
    EXPECT_EQ(panel->ScoreText->GetText(), "200");
    EXPECT_EQ(panel->BestScoreText->GetText(), "Best: 200");
}

// When the screens are created first there is no manager to subscribe to yet, so the panels have
// to find the managers later. Both routes are tested, the score through the score panel and the
// progress through the level bar.
TEST_F(ProgressDisplaysTest, ScreensBuiltBeforeTheManagersStillFollowScoreAndProgress) {
    t.store().SetInt("BestScore", 900);  // above the score: only the score event can show it
    Build(NoLeaderboard(), {}, true);
    TapField();
    ASSERT_EQ(levels->LevelState(), State::Playing);
    ScorePanel* panel = Panel<ScorePanel>();
    // Without the count the text takes the new score within SetScore, so it can be read without
    // running a frame.
    panel->TweenScore = false;
    scores->SetScore(120);
    EXPECT_EQ(panel->ScoreText->GetText(), "120");
    EXPECT_EQ(panel->BestScoreText->GetText(), "Best: 900");
    levels->SetProgress(0.5f);
    EXPECT_EQ(Panel<LevelProgressPanel>()->stageProgressSlider->LitCount(), 5);
}

// Format needs no panel. Every {0} is replaced, a negative number keeps its sign, and a text
// without a placeholder comes back unchanged.
TEST_F(ProgressDisplaysTest, ScoreFormatsReplaceEveryPlaceholder) {
    EXPECT_EQ(ScorePanel::Format("{0}", 7), "7");
    EXPECT_EQ(ScorePanel::Format("Best: {0}", 1234), "Best: 1234");
    EXPECT_EQ(ScorePanel::Format("{0} / {0}", -3), "-3 / -3");
    EXPECT_EQ(ScorePanel::Format("none", 5), "none");
}

// Pictures exist for stages 4 to 6, and the picture's index is the stage minus 4, so stage 5 shows
// index 1. The percentage is checked twice, as text and as the bar's width.
TEST_F(ProgressDisplaysTest, MidTermScreenAtStageFiveShowsItsPictureAQuarterAndContinuesAfterAPause) {
    Build();
    // The stage has to be in place before the panel opens, since the screen's content depends on
    // it.
    StageController(5);
    blob::PanelManager::Instance()->Open<MidTermProgressionPanel>();
    auto* panel = Panel<MidTermProgressionPanel>();
    UIMidTermProgression* ui = panel->m_uiMidTermProgression;
    t.Frames(20);
    EXPECT_FALSE(ui->m_obstaclesObject[0]->ActiveSelf());
    EXPECT_TRUE(ui->m_obstaclesObject[1]->ActiveSelf());
    EXPECT_FALSE(ui->m_obstaclesObject[2]->ActiveSelf());
    EXPECT_EQ(ui->m_percentText->GetText(), "25%");
    // The width is compared with the parent's and not with a fixed number, so the check survives a
    // change of layout: 25% of the text is 0.25 of the parent.
    const float parentWidth = ui->m_parentProgessBar->CanvasFrame().Size().x;
    EXPECT_NEAR(ui->m_progressBarImage->CanvasFrame().Size().x, parentWidth * 0.25f, 0.5f);

    // This comes 20 frames after opening, when the screen does not let itself be closed yet: the
    // call is ignored, not remembered, and a second one is needed later.
    panel->ClosePanel();
    EXPECT_TRUE(panel->IsOpen()) << "closing waits for the continue button";
    t.Frames(75);  // 1.5 s after opening
    ASSERT_TRUE(ui->CanClose());
    panel->ClosePanel();
    EXPECT_FALSE(panel->IsOpen());
}

// Stage 7 would give picture index 3, past the last one. It must neither pick a picture nor leave
// one on from the layout.
TEST_F(ProgressDisplaysTest, MidTermScreenOutsideStagesFourToSixShowsNoPicture) {
    Build();
    StageController(7);
    blob::PanelManager::Instance()->Open<MidTermProgressionPanel>();
    for (blob::Node* picture : Panel<MidTermProgressionPanel>()->m_uiMidTermProgression->m_obstaclesObject)
        EXPECT_FALSE(picture->ActiveSelf());
}

// The target rises in a straight line from the range's lower end at level 0 to its upper end at
// the maximum level, here 10: level 1 gives 100 + 900 * 1 / 10 = 190 and level 5 gives 550. Level
// 12 is treated as 10.
TEST(ProgressTrackerTargetTest, TargetRisesToMaxAtMaxLevelAndStaysThere) {
    const Hypercasual::Core::RangeInt range{100, 1000};
    struct Case {
        int level, target;
    } cases[] = {{0, 100}, {1, 190}, {5, 550}, {10, 1000}, {12, 1000}};
    for (const Case& c : cases) EXPECT_EQ(ProgressTracker::TargetFor(range, c.level, 10), c.target) << c.level;
}

// Progress is the score gained since the tracker started, divided by the level's target, and
// limited to 1. At level 5 the target is 550, so a gain of 275 is one half, and a gain of 600
// fills the bar and wins.
TEST_F(ProgressDisplaysTest, TrackerTurnsGainedScoreIntoProgressAndWinsOnce) {
    Build();
    scores->SetScore(500);  // before the tracker starts: not gained in this level
    levels->SetLevel(5);
    TapField();
    int wins = 0;
    levels->OnLevelWin.Add([&] { ++wins; });
    auto* tracker = t.scene().CreateNode("tracker")->AddComponent<ProgressTracker>();
    // The tracker starts in this frame and takes the 500 points as its baseline, so the score and
    // the level have to be set before it.
    t.Frame();
    ASSERT_EQ(tracker->LevelTargetScore(), 550);
    scores->SetScore(500 + 275);
    EXPECT_FLOAT_EQ(levels->Progress(), 0.5f);
    EXPECT_EQ(wins, 0);
    scores->SetScore(500 + 600);
    EXPECT_FLOAT_EQ(levels->Progress(), 1.0f);
    EXPECT_EQ(wins, 1);
    // The gain is still above the target, but the tracker has finished and must not report a
    // second win.
    scores->SetScore(500 + 700);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(tracker->IsFinished());
}

}  // namespace
}  // namespace screens::test
