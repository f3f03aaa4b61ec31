/*
 * Checks how panels are initialised, opened and closed through the panel manager. Two recording
 * panels append each lifecycle call to one shared log, and the tests compare that log as a whole,
 * so both missing and surplus calls show up. The opening and closing hooks run inside the Open or
 * Close call, while the matching end hooks follow only after enough frames for the animation.
 * Tests therefore look at the log or the state right after a call, after a single frame, or after
 * settling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace blob {
namespace {

// Shared by all panels so that the order between different panels is visible too. It outlives a
// test, hence the clearing in SetUp.
std::vector<std::string> g_calls;

class RecordingPanel : public Panel {
public:
    std::string id;
    int updates = 0;

protected:
    void OnInit() override { g_calls.push_back(id + ".init"); }
    void OnOpen() override { g_calls.push_back(id + ".open"); }
    void OnOpenEnd() override { g_calls.push_back(id + ".openEnd"); }
    void OnClose() override { g_calls.push_back(id + ".close"); }
    void OnCloseEnd() override { g_calls.push_back(id + ".closeEnd"); }
    void PanelUpdate() override { ++updates; }
};
// Two empty types are needed because the manager finds panels by type; two instances of one class
// could not be told apart in Open or Close.
class StartScreen : public RecordingPanel {};
class WinScreen : public RecordingPanel {};

class PanelManagerTest : public test::UiFixture {
protected:
    StartScreen* start = nullptr;
    WinScreen* win = nullptr;
    PanelManager* panels = nullptr;

    void SetUp() override {
        g_calls.clear();
        start = t.scene().CreateNode("Start", canvas->NodePtr())->AddComponent<StartScreen>();
        // The id has to be set before the first frame, because that is when the panel's init hook
        // writes it to the log.
        start->id = "start";
        start->SetOpenAtStart(true);
        win = t.scene().CreateNode("Win", canvas->NodePtr())->AddComponent<WinScreen>();
        win->id = "win";
        panels = PanelManager::Instance();
        Frame();
    }
    // Frames of real time until the running animations are over.
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }
};

TEST_F(PanelManagerTest, SetUpInitialisesEveryPanelOnceThenShowsTheStartPanels) {
    // A start panel is fully open after the first frame, end hook included, with no animation to
    // wait for. All panels are initialised before any is opened.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start.init", "win.init", "start.open", "start.openEnd"}));
    EXPECT_TRUE(start->IsOpen());
    EXPECT_FALSE(win->IsOpen());
    EXPECT_FALSE(win->GetNode().ActiveSelf());
    EXPECT_EQ(panels->Get<WinScreen>(), win);
    EXPECT_EQ(panels->Get<StartScreen>(), start);
}

TEST_F(PanelManagerTest, OpenAndCloseAnimateAndNotifyInOrder) {
    g_calls.clear();
    panels->Close<StartScreen>();
    panels->Open<WinScreen>();
    // No frame has run yet, so these two entries come straight from the calls above.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start.close", "win.open"}));
    EXPECT_TRUE(win->GetNode().ActiveSelf());
    EXPECT_EQ(win->State(), PanelState::Opening);
    Frame();
    const float midAlpha = win->GetComponent<CanvasGroup>()->Alpha();
    EXPECT_GT(midAlpha, 0.0f);
    EXPECT_LT(midAlpha, 1.0f);
    Settle();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start.close", "win.open", "start.closeEnd", "win.openEnd"}));
    EXPECT_FLOAT_EQ(win->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_FALSE(start->GetNode().ActiveSelf());

    // Reopening never initialises again; opening an open panel does nothing.
    g_calls.clear();
    // The win screen is already open, so this call leaves no entry and the log starts with its
    // closing.
    panels->Open<WinScreen>();
    panels->Close<WinScreen>();
    panels->Open<StartScreen>();
    Settle();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"win.close", "start.open", "win.closeEnd", "start.openEnd"}));
}

TEST_F(PanelManagerTest, AnimationsRunOnRealTimeAndUpdatesOnlyWhileShown) {
    Time::SetTimeScale(0);  // the game is paused
    panels->Open<WinScreen>();
    Settle();
    EXPECT_EQ(win->State(), PanelState::Open);
    // Taken while the start screen is still open, so updates made during its closing count as an
    // increase.
    const int before = start->updates;
    panels->Close<StartScreen>();
    Settle();
    const int afterClose = start->updates;
    EXPECT_GT(afterClose, before);  // it was updated while closing
    Settle();
    EXPECT_EQ(start->updates, afterClose);
    // The time scale is global and would leave later tests in the same process paused. The checks
    // above do not return on failure, so this line is reached either way.
    Time::SetTimeScale(1);
}

TEST_F(PanelManagerTest, ClosingWhileOpeningReversesWithoutAnOpenEnd) {
    g_calls.clear();
    panels->Open<WinScreen>();
    // One frame puts the panel in the middle of its opening, so closing has to turn a running
    // animation around and its open end must never be reported.
    Frame();
    panels->Close<WinScreen>();
    Settle();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"win.open", "win.close", "win.closeEnd"}));
    EXPECT_EQ(win->State(), PanelState::Closed);
}

}  // namespace
}  // namespace blob
