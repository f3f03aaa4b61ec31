/*
 * Checks which object receives a press when widgets and the play field overlap, and what the input
 * system then reports. The fixture puts a button over a full-screen input panel and counts clicks,
 * field starts and field ends. A test sends pointer events, runs a frame so that they are handled,
 * and compares the counters, which keep adding up within a test. Most checks come in pairs: the
 * widget that should react did, and the one beneath it did not.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/InputPanel.h"

namespace blob {
namespace {

using Hypercasual::Core::InputPanel;

// A play field (the full-screen input panel) under a button, as in the game's screens.
class UiEventSystemTest : public test::UiFixture {
protected:
    InputPanel* field = nullptr;
    Button* button = nullptr;
    int clicks = 0, fieldStarts = 0, fieldEnds = 0;

    void SetUp() override {
        // Created before the button and so the earlier sibling, which puts it below the button;
        // later siblings win a press.
        Node* fieldNode = t.scene().CreateNode("InputPanel", canvas->NodePtr());
        field = fieldNode->AddComponent<InputPanel>();
        button = UiFactory::CreateButton(canvas->NodePtr(), "Play", "Play", Color::FromHex(0x34B55A));
        // Centred at (540, 400) and 400 by 160 in size, so the button covers x 340 to 740 and y
        // 320 to 480. The other points used in the tests are inside or outside of that.
        PlaceAt(button->NodePtr(), {540, 400}, {400, 160});
        button->onClick.Add([this] { ++clicks; });
        field->OnInputStart.Add([this](Vector2) { ++fieldStarts; });
        field->OnInputEnd.Add([this](Vector2) { ++fieldEnds; });
        Frame();
    }
};

TEST_F(UiEventSystemTest, PressOnAWidgetIsNotAPressOnTheField) {
    Down({540, 400});
    Frame();
    EXPECT_TRUE(input.PressCapturedByUI());
    EXPECT_TRUE(UiEventSystem::Instance()->CapturedByUi());
    EXPECT_TRUE(button->IsPressed());
    // Moved by 20 and 10 since the press but still on the button, so it counts as a click.
    Up({560, 410});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(fieldStarts, 0);
    EXPECT_EQ(fieldEnds, 0);
    EXPECT_FALSE(UiEventSystem::Instance()->CapturedByUi());

    // Beside the button the press reaches the field and is not the UI's.
    Down({540, 1200});
    Frame();
    EXPECT_FALSE(input.PressCapturedByUI());
    Up({540, 1200});
    Frame();
    EXPECT_EQ(fieldStarts, 1);
    EXPECT_EQ(fieldEnds, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, ReleaseAwayFromTheButtonIsNoClick) {
    Down({540, 400});
    Frame();
    // At y 900 the pointer is over the bare field. The field still gets no start, because a press
    // belongs to whatever took it when it went down.
    Move({540, 900});
    Up({540, 900});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(fieldStarts, 0);  // the press stays with the button that took it
}

TEST_F(UiEventSystemTest, DisabledButtonStillShieldsTheFieldButGroupsCanLetPressesThrough) {
    button->SetInteractable(false);
    Tap({540, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fieldStarts, 0);

    button->SetInteractable(true);
    auto* group = button->GetNode().AddComponent<CanvasGroup>();
    // The button is interactable again, so it is the group alone that lets the tap through: no
    // click, and the field gets its first start.
    group->SetBlocksRaycasts(false);
    Tap({540, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fieldStarts, 1);

    // Blocking is switched back on first, so that only the inactive node can explain why the next
    // tap reaches the field.
    group->SetBlocksRaycasts(true);
    button->GetNode().SetActive(false);  // a hidden widget takes nothing either
    Tap({540, 400});
    EXPECT_EQ(fieldStarts, 2);
}

TEST_F(UiEventSystemTest, TopmostWidgetWinsAcrossSiblingsAndCanvases) {
    Button* over = UiFactory::CreateButton(canvas->NodePtr(), "Over", "", Color::White());
    // Lies wholly within the first button, so a tap at the shared centre hits both and only the
    // order of siblings decides.
    PlaceAt(over->NodePtr(), {540, 400}, {100, 100});
    int overClicks = 0;
    over->onClick.Add([&] { ++overClicks; });
    Tap({540, 400});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);

    Canvas* popup = UiFactory::CreateCanvas(t.scene(), "Popup", 10);
    // A plain image without any handler. It still takes the press, so neither the buttons nor the
    // field on the canvas below react.
    Image* shade = UiFactory::CreateImage(popup->NodePtr(), "Shade", {}, {0, 0, 0, 0.5f});
    UiFactory::Rect(shade->NodePtr())->Stretch();
    Frame();
    Tap({540, 400});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(fieldStarts, 0);
    EXPECT_TRUE(input.PressCapturedByUI());
}

TEST_F(UiEventSystemTest, ToggleAndSliderFollowThePointer) {
    Toggle* toggle = UiFactory::CreateToggle(canvas->NodePtr(), "Sound", false);
    PlaceAt(toggle->NodePtr(), {200, 1000}, {100, 100});
    std::vector<bool> values;
    toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
    Slider* slider = UiFactory::CreateSlider(canvas->NodePtr(), "Volume", 0, Color::FromHex(0x4A90D9));
    PlaceAt(slider->NodePtr(), {540, 1400}, {800, 40});  // x from 140 to 940
    Frame();

    Tap({200, 1000});
    Tap({210, 990});
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->CheckGraphic()->ActiveSelf());

    // The slider jumps to the pressed point without a drag: (340 - 140) / 800 = 0.25.
    Down({340, 1400});
    Frame();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    Move({1000, 1400});  // past the end: clamped
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Up({1000, 1400});
    Frame();
    // Covers both toggle taps and the whole drag, including the part where the pointer had left
    // the slider.
    EXPECT_EQ(fieldStarts, 0);
}

}  // namespace
}  // namespace blob
