/*
 * Drives the combo wording on a bare canvas. One combo number selects an entry of the combo table
 * for both the title and the praise below it, and the two then appear and vanish on their own
 * timing as frames run.
 */
#include "game/ui/WordingPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/Wording.h"
#include "support/TestApp.h"

using namespace blob;

namespace {

class Wordings : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas* canvas = UiFactory::CreateCanvas(t.scene());
        panel = WordingPanel::Create(canvas->NodePtr());
        panel->m_ComboData.m_Combos = {{RED, {"r"}, 1}, {GREEN, {"g"}, 2}, {BLUE, {"b"}, 3}};
        t.Frame();
    }
    static constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};
    test::TestApp t;
    WordingPanel* panel = nullptr;
};

}  // namespace

// The entry is the combo minus 2. The title takes it modulo the three entries, the praise stops at
// the last: combo 6 gives 4, so the title uses entry 1, green, and the praise entry 2, blue.
TEST_F(Wordings, TheTitleColourCyclesWhileThePraiseStopsAtTheLastEntry) {
    struct Case {
        int combo;
        const char* title;
        Color titleColour;
        const char* praise;
        Color praiseColour;
    } cases[] = {
        {2, "COMBO X2", RED, "r", RED},
        {4, "COMBO X4", BLUE, "b", BLUE},
        {6, "COMBO X6", GREEN, "b", BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        panel->OnComboTriggered(c.combo);
        EXPECT_EQ(panel->m_WordingCombo->Text(), c.title);
        EXPECT_EQ(panel->m_WordingCombo->Color(), c.titleColour);
        EXPECT_EQ(panel->m_Wording->Text(), c.praise);
        EXPECT_EQ(panel->m_Wording->Color(), c.praiseColour);
    }
}

TEST_F(Wordings, TheTitlePopsAtOnceThePraiseAfterASecondAndBothAreGoneAfterwards) {
    EXPECT_FALSE(panel->m_WordingCombo->IsShowing()) << "hidden until a combo";
    panel->OnComboTriggered(3);
    t.Frames(30);
    EXPECT_TRUE(panel->m_WordingCombo->IsShowing());
    EXPECT_FALSE(panel->m_Wording->IsShowing()) << "the praise waits 1 s";
    // 30 + 45 = 75 frames are 1.25 s, just past the wait; 120 more, 3.25 s in all, outlast both
    // animations.
    t.Frames(45);
    EXPECT_TRUE(panel->m_Wording->IsShowing());
    t.Frames(120);
    EXPECT_FALSE(panel->m_WordingCombo->IsShowing());
    EXPECT_FALSE(panel->m_Wording->IsShowing());
}
