// The screen cycle through real presses: start -> playing -> win or lose -> start, the
// level numbers on the way, and the switches that change it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PlayingPanel.h"
#include "game/ui/ScreensFixture.h"
#include "game/ui/StartPanel.h"
#include "game/ui/WinPanel.h"
#include "ports/headless/HeadlessPublisherSdk.h"

namespace screens::test {
namespace {

using State = Hypercasual::Core::LevelManager::LevelStateType;

class ScreenFlowTest : public ScreensFixture {};

// One full round of the cycle. Level and state change within a press, while a panel needs its
// animation to finish, so Settle comes before the questions about which screen is open.
TEST_F(ScreenFlowTest, FirstTouchStartsTheLevelWinScreenOnWinAndItsButtonMovesOnToTheNextLevel) {
    Build();
    EXPECT_TRUE(IsOpen<StartPanel>());
    EXPECT_FALSE(IsOpen<PlayingPanel>());
    EXPECT_EQ(levels->LevelState(), State::NotPlaying);

    TapField();
    EXPECT_EQ(levels->LevelState(), State::Playing);
    EXPECT_FALSE(IsOpen<StartPanel>());
    EXPECT_TRUE(IsOpen<PlayingPanel>());

    scores->SetScore(230);
    levels->WinLevel();
    Settle();
    ASSERT_TRUE(IsOpen<WinPanel>());
    EXPECT_EQ(Panel<WinPanel>()->LevelText->GetText(), "Level 1");
    EXPECT_EQ(Panel<WinPanel>()->ScoreText->GetText(), "230");
    EXPECT_EQ(Panel<WinPanel>()->BestScoreText->GetText(), "Best : 230");

    TapField();  // the win screen covers the field: a touch there does nothing
    EXPECT_EQ(levels->LevelState(), State::Won);

    Press("Next Level Button");
    // Leaving the win screen is what completes the level: the number goes from 1 to 2 and play
    // stops until the next touch on the field.
    EXPECT_EQ(levels->LevelState(), State::NotPlaying);
    EXPECT_EQ(levels->Level(), 2);
    Settle();
    EXPECT_FALSE(IsOpen<WinPanel>());
    EXPECT_TRUE(IsOpen<StartPanel>());
    EXPECT_EQ(Panel<StartPanel>()->BestScoreText->GetText(), "Best: 230");

    TapField();
    EXPECT_EQ(levels->LevelState(), State::Playing);
    EXPECT_EQ(levels->Level(), 2);
}

// The cases build on each other and their order matters: the first keeps the running level, the
// second pauses it, and the third has to resume it before it can win.
TEST_F(ScreenFlowTest, TouchesInAnyStateButNotPlayingStartNothingAndOpenNothing) {
    Build();
    TapField();
    ASSERT_EQ(levels->LevelState(), State::Playing);
    struct Case {
        void (*enter)(Hypercasual::Core::LevelManager&);
        State state;
    } cases[] = {
        {[](auto&) {}, State::Playing},
        {[](auto& l) { l.PauseLevel(); }, State::Paused},
        {[](auto& l) { l.ResumeLevel(); l.WinLevel(); }, State::Won},
    };
    for (const Case& c : cases) {
        c.enter(*levels);
        Settle();
        // The win screen is rightly open in the last case, so the check is that the touch changes
        // nothing, not that the screen is closed.
        const bool winOpen = IsOpen<WinPanel>();
        TapField();
        Settle();
        EXPECT_EQ(levels->LevelState(), c.state);
        EXPECT_FALSE(IsOpen<StartPanel>());
        EXPECT_EQ(IsOpen<WinPanel>(), winOpen);
    }
}

// The percentage is cut off and not rounded: 0.999 reads as 99%, so a lost level never claims to
// be complete. The fill image keeps the exact value.
TEST_F(ScreenFlowTest, LoseScreenShowsTruncatedProgressAndItsButtonKeepsTheLevel) {
    Build();
    TapField();
    scores->SetScore(75);
    levels->SetProgress(0.999f);
    levels->LoseLevel();
    Settle();
    ASSERT_TRUE(IsOpen<LosePanel>());
    LosePanel* lose = Panel<LosePanel>();
    EXPECT_EQ(lose->AmountCompleteText->GetText(), "99% Complete");
    EXPECT_FLOAT_EQ(lose->ProgressFill->FillAmount(), 0.999f);
    EXPECT_EQ(lose->ScoreText->GetText(), "75");
    EXPECT_EQ(lose->BestScoreText->GetText(), "Best: 75");

    // Trying again returns to the start screen without completing anything, so the level stays at
    // 1.
    Press("Try Again Button");
    Settle();
    EXPECT_EQ(levels->Level(), 1);
    EXPECT_EQ(levels->LevelState(), State::NotPlaying);
    EXPECT_FALSE(IsOpen<LosePanel>());
    EXPECT_TRUE(IsOpen<StartPanel>());
}

// The panel is still open while it animates away, so a second click can reach it. Only the first
// may complete the level, giving 2 and not 3.
TEST_F(ScreenFlowTest, ASecondCloseWhileTheWinScreenGoesCompletesOnlyOneLevel) {
    Build();
    TapField();
    levels->WinLevel();
    Settle();
    WinPanel* win = Panel<WinPanel>();
    // Called directly and not pressed, because a press takes two frames and both clicks should
    // fall within the same one.
    win->OnCloseClick();
    win->OnCloseClick();
    EXPECT_EQ(levels->Level(), 2);
    Settle();
    TapField();
    levels->WinLevel();
    Settle();
    // Whatever blocks the second click has to be cleared again by the next opening, or the
    // following win would get stuck.
    EXPECT_TRUE(IsOpen<WinPanel>()) << "the next win opens it again";
}

TEST_F(ScreenFlowTest, WithTheLeaderboardTheWinScreenNeverStaysAndTheLevelCompletesAtOnce) {
    AbTestConfig ab;
    ab.Leaderboard = true;
    AdConditionConfig ad;
    ad.ShowFSBeforeWinScreen = true;
    // The SDK is declared before its binding and so outlives it. Both exist before the screens are
    // built, so the advertisement call is recorded.
    Hypercasual::Core::HeadlessPublisherSdk sdk;
    Hypercasual::Core::PublisherSdkBinding binding(sdk);
    Build(ab, ad);
    // The panel exists only after Build, and it has to know its leaderboard before the level is
    // won.
    Panel<WinPanel>()->leaderboardPanel = Panel<PlayingPanel>();  // stands in for the leaderboard
    TapField();
    scores->SetScore(40);
    levels->WinLevel();
    // No frame has run since WinLevel, so the level was completed inside that call.
    EXPECT_EQ(levels->Level(), 2) << "completed within the win";
    EXPECT_EQ(levels->LevelState(), State::NotPlaying);
    EXPECT_EQ(Panel<WinPanel>()->ScoreText->GetText(), "40") << "its layout still ran";
    int interstitials = 0;
    // Each recorded call is one line of text, and the comparison adds 1 for a line that names the
    // interstitial.
    for (const std::string& line : sdk.Lines()) interstitials += line.find("\"ShowInterstitial\"") != std::string::npos;
    EXPECT_EQ(interstitials, 1);
    Settle();
    EXPECT_FALSE(IsOpen<WinPanel>());
    EXPECT_TRUE(IsOpen<StartPanel>());
}

// The switch alone is not enough. With no leaderboard panel set, the win screen has to stay as
// usual, since its button is then the way on to the next level.
TEST_F(ScreenFlowTest, WithTheLeaderboardSwitchButNoLeaderboardTheWinScreenStays) {
    AbTestConfig ab;
    ab.Leaderboard = true;
    Build(ab);
    TapField();
    levels->WinLevel();
    Settle();
    EXPECT_TRUE(IsOpen<WinPanel>());
    EXPECT_EQ(levels->LevelState(), State::Won);
}

// The count starts when the finger lifts and runs for 300 frames. The checks sit just before and
// just after that point: hidden after 295 frames, visible after 305.
TEST_F(ScreenFlowTest, ShopButtonShowsFiveSecondsAfterATouchEndsAndNotWhileHeld) {
    Build();
    blob::Node* shop = Panel<PlayingPanel>()->m_shopButton;
    ASSERT_NE(shop, nullptr);
    TapField();
    t.Frames(5 * 60 - 5);
    EXPECT_FALSE(shop->ActiveSelf());
    Send(blob::PlatformEvent::Type::PointerDown, {540, 1100});  // a touch stops the count
    // 295 + 20 = 315 frames after the first release are more than five seconds, so the button
    // stays hidden only because the held finger stops the count.
    t.Frames(20);
    EXPECT_FALSE(shop->ActiveSelf());
    Send(blob::PlatformEvent::Type::PointerUp, {540, 1100});
    // The second release starts again from zero; the 295 frames from before are not carried over.
    t.Frames(5 * 60 - 5);
    EXPECT_FALSE(shop->ActiveSelf());
    t.Frames(10);
    EXPECT_TRUE(shop->ActiveSelf());
}

TEST_F(ScreenFlowTest, WithoutTheShopSwitchTheShopButtonNeverShows) {
    AbTestConfig ab = NoLeaderboard();
    ab.Shop = false;
    Build(ab);
    TapField();
    // Ten seconds, twice the usual wait.
    t.Frames(10 * 60);
    EXPECT_FALSE(Panel<PlayingPanel>()->m_shopButton->ActiveSelf());
}

}  // namespace
}  // namespace screens::test
