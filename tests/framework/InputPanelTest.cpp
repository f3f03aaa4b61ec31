/*
 * Checks how touches on a panel become start, move, end, tap and swipe events. Pointer events are
 * queued and handled when the next frame begins, so each test sends a step and then runs a frame.
 * SetUp writes the panel's callbacks to a list of strings, and most tests compare the whole list,
 * which pins down the order and also shows that nothing extra was raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "framework/InputPanel.h"
#include "../engine/ui/UiFixture.h"

namespace Hypercasual::Core {
namespace {

using blob::Vector2;

// Records every event of the panel as "name" or "name(x,y)" in inches.
class InputPanelTest : public blob::test::UiFixture {
protected:
    InputPanel* panel = nullptr;
    std::vector<std::string> events;

    static std::string Fmt(const char* name, Vector2 v) {
        char buf[64];
        // Two decimals are enough to tell a hundredth of an inch, one pixel here, and they hide
        // float rounding in the differences.
        std::snprintf(buf, sizeof buf, "%s(%.2f,%.2f)", name, v.x, v.y);
        return buf;
    }
    void SetUp() override {
        panel = t.scene().CreateNode("InputPanel", canvas->NodePtr())->AddComponent<InputPanel>();
        // Builds a listener for each name. The lambda keeps the bare pointer, which is fine for
        // string literals as they live for the whole program.
        auto log = [this](const char* name) { return [this, name](Vector2 v) { events.push_back(Fmt(name, v)); }; };
        panel->OnInputStart.Add(log("start"));
        panel->OnInputMove.Add(log("move"));
        panel->OnInputEnd.Add(log("end"));
        panel->OnTap.Add(log("tap"));
        panel->OnSwipeLeft.Add([this] { events.push_back("left"); });
        panel->OnSwipeRight.Add([this] { events.push_back("right"); });
        panel->OnSwipeUp.Add([this] { events.push_back("up"); });
        panel->OnSwipeDown.Add([this] { events.push_back("down"); });
        Frame();
    }
};

// 100 dots per inch: 10 px is 0.1 inch.
TEST_F(InputPanelTest, SmallMoveIsATapWithoutSwipe) {
    Down({200, 300});
    Frame();
    Move({205, 300});
    Frame();
    Up({205, 300});
    Frame();
    // Start, end and tap carry positions, while move carries the change since the previous frame,
    // so the frame of the press reports a zero move. The 0.05 inch travelled is too short for a
    // swipe.
    EXPECT_EQ(events, (std::vector<std::string>{"start(2.00,3.00)", "move(0.00,0.00)", "move(0.05,0.00)",
                                                "end(2.05,3.00)", "tap(2.05,3.00)"}));
    EXPECT_FALSE(panel->IsInputActive());
}

TEST_F(InputPanelTest, DiagonalFlickInOneFrameRaisesBothSwipesOnceAndNoTap) {
    Down({200, 300});
    Frame();
    Move({220, 320});
    Frame();
    Move({180, 280});  // back the other way: no further swipe in this touch
    Frame();
    Up({180, 280});
    Frame();
    // Each axis is judged separately: 0.20 to the right and 0.20 up both count, so one move raises
    // two swipes. The later -0.40 on both axes raises none, and a touch that has swiped ends
    // without a tap.
    EXPECT_EQ(events, (std::vector<std::string>{"start(2.00,3.00)", "move(0.00,0.00)", "move(0.20,0.20)", "right",
                                                "up", "move(-0.40,-0.40)", "end(1.80,2.80)"}));
    // The flag outlives the release.
    EXPECT_TRUE(panel->IsSwipeDetected());

    // The next touch starts over.
    events.clear();
    Down({500, 500});
    Frame();
    Move({500, 480});
    Frame();
    Up({500, 480});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"start(5.00,5.00)", "move(0.00,0.00)", "move(0.00,-0.20)", "down",
                                                "end(5.00,4.80)"}));
}

TEST_F(InputPanelTest, WithTwoFingersPositionsFollowTheFirstTouchInTheList) {
    Down({100, 100}, 1);
    Frame();
    Down({900, 900}, 2);  // a second finger lands on the panel too
    Move({110, 100}, 1);
    Move({800, 900}, 2);
    Frame();
    // The first finger's 110 px give 1.1 inches. The second finger's move in the same frame has no
    // influence.
    EXPECT_EQ(panel->PreviousInputPosition(), Vector2(1.1f, 1.0f));
    EXPECT_EQ(panel->PreviousFingerId(), -1);
}

TEST_F(InputPanelTest, JoystickPressesDriveThePanel) {
    InputPanel* withStick = nullptr;
    blob::Joystick* stick = nullptr;
    {
        // Built as one tree, so the panel finds its stick when it is set up.
        blob::Scene::BuildScope scope(t.scene());
        withStick = t.scene().CreateNode("StickPanel", canvas->NodePtr())->AddComponent<InputPanel>();
        blob::Node* stickNode = blob::UiFactory::CreateImage(withStick->NodePtr(), "Stick", "circle")->NodePtr();
        PlaceAt(stickNode, {540, 300}, {300, 300});
        stick = stickNode->AddComponent<blob::Joystick>();
    }
    Frame();
    EXPECT_EQ(withStick->Joystick(), stick);
    int starts = 0, ends = 0;
    withStick->OnInputStart.Add([&](Vector2) { ++starts; });
    withStick->OnInputEnd.Add([&](Vector2) { ++ends; });
    // This is 60 px right of the stick's centre and inside its 300 px box, so the press lands on
    // the stick and its direction points right.
    Down({600, 300});
    Frame();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_GT(stick->Direction().x, 0.0f);
    EXPECT_TRUE(withStick->IsInputActive());
    Up({600, 300});
    Frame();
    // The panel gets exactly one start and one end from the press, although the finger landed on
    // the stick.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(events.empty());  // the panel under it heard nothing
}

}  // namespace
}  // namespace Hypercasual::Core
