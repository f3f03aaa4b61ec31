#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/TouchLong.h"
#include "support/TestApp.h"

namespace {

using namespace blob;

class TouchLongTest : public ::testing::Test {
protected:
    test::TestApp t;  // 1/60 s frames of real time
    Button* button = nullptr;
    TouchLong* gesture = nullptr;
    std::vector<std::string> calls;

    void SetUp() override {
        TouchLong::SetActivityCall([this](const std::string& f) { calls.push_back(f); });
        Canvas* canvas = UiFactory::CreateCanvas(t.scene());
        button = UiFactory::CreateButton(canvas->NodePtr(), "Version", "v1.0", Color::White());
        gesture = button->GetNode().AddComponent<TouchLong>();
        t.Frame();
    }
    void TearDown() override { TouchLong::SetActivityCall(nullptr); }
    void Press(int times, int framesBetween = 10) {
        for (int i = 0; i < times; ++i) {
            button->Click();
            t.Frames(framesBetween);
        }
    }
};

TEST_F(TouchLongTest, NinthQuickPressOpensTheDebugDialogOnce) {
    Press(8);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gesture->Click(), 7);
    Press(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"screenDebugDialog"}));
    EXPECT_EQ(gesture->Click(), 0);
    // The count restarts, but the ninth press itself was quick: it is the first of the next
    // run, so eight more quick presses reopen the dialog.
    Press(7);
    EXPECT_EQ(calls.size(), 1u);
    Press(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TouchLongTest, PauseOverASecondRestartsTheCount) {
    Press(5);
    t.Frames(61);  // just over a second since the fifth press
    Press(8);
    EXPECT_TRUE(calls.empty());
    Press(1);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
