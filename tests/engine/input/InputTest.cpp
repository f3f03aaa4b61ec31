/*
 * Feeds hand-made pointer, key and focus events into a test app and checks what Input makes of
 * them. Send injects an event, t.Frame() runs one frame, and the FieldProbe component copies the
 * polled state in its Update, so the probe shows what game code would read in that frame. The log
 * collects pointer callbacks in the order they fire, which lets tests compare callbacks with
 * polled flags. Pixels are turned into inches at 160 dpi unless a test reconnects with another
 * value, so a pixel value of 16 reads as 0.1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "support/TestApp.h"

namespace blob {
namespace {

using T = PlatformEvent::Type;

PlatformEvent Pointer(T type, int id, float x, float y) {
    PlatformEvent e{type};
    e.pointerId = id;
    e.pixel = {x, y};
    return e;
}

PlatformEvent KeyEvent(T type, Key k) {
    PlatformEvent e{type};
    e.key = k;
    return e;
}

// What a play-field component sees in its Update.
struct FieldProbe : Component {
    // These hold the values of the last Update, so a test must run a frame after sending events
    // before it reads them.
    bool began = false, ended = false, down = false, captured = false;
    Vector2 position{0, 0}, delta{0, 0};
    void Update() override {
        const Input& in = Input::Get();
        began = in.BeganThisFrame();
        ended = in.EndedThisFrame();
        down = in.IsDown();
        captured = in.PressCapturedByUI();
        position = in.Position();
        delta = in.Delta();
    }
};

class InputTest : public ::testing::Test {
protected:
    test::TestApp t;
    Input input;
    FieldProbe* probe = nullptr;
    // Grows over the whole test, hover moves included; clear it first when only later callbacks
    // should be compared.
    std::vector<std::string> log;

    void SetUp() override {
        input.Connect(t.app());  // headless: the display reports no dpi, so 160
        probe = t.scene().CreateNode("field")->AddComponent<FieldProbe>();
        input.OnPointerDown.Add([this](const PointerEvent& e) { log.push_back("down" + std::to_string(e.pointerId)); });
        input.OnPointerMove.Add([this](const PointerEvent& e) { log.push_back("move" + std::to_string(e.pointerId)); });
        input.OnPointerUp.Add([this](const PointerEvent& e) { log.push_back("up" + std::to_string(e.pointerId)); });
    }
    void Send(const PlatformEvent& e) { t.app().InjectEvent(e); }
};

TEST(ScreenDpiTest, OverrideThenDisplayThenFallbackAndNeverNonFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // An override counts only when it is finite and above zero, so {320, 480} gives 480 while
    // {320, nan} and {320, -1} stay at 320. A reported value can be finite and positive and still
    // be refused: 1e-30 and 3e38 both fall back to 160.
    struct Case {
        float reported, override_, expectedDpi;
    } cases[] = {
        {0, 0, 160},       {320, 0, 320},        {320, 480, 480},   {0, 96, 96},
        {nan, 0, 160},     {inf, 0, 160},        {-50, 0, 160},     {1e-30f, 0, 160},
        {3e38f, 0, 160},   {320, nan, 320},      {320, -1, 320},
    };
    for (const Case& c : cases) {
        ScreenDpi dpi;
        dpi.SetReported(c.reported);
        dpi.SetOverride(c.override_);
        EXPECT_FLOAT_EQ(dpi.Dpi(), c.expectedDpi) << "reported " << c.reported << " override " << c.override_;
        // Dividing 3e38 by an accepted dpi of 1e-30 would overflow to infinity, which is why such
        // a tiny report has to be refused. The next conversion covers the other source of bad
        // results, a pixel position that is itself NaN or infinite.
        const Vector2 huge = dpi.ToInches({3e38f, -3e38f});
        EXPECT_TRUE(std::isfinite(huge.x) && std::isfinite(huge.y));
        const Vector2 bad = dpi.ToInches({nan, inf});
        EXPECT_TRUE(std::isfinite(bad.x) && std::isfinite(bad.y));
    }
    ScreenDpi dpi;
    dpi.SetReported(200);
    EXPECT_FLOAT_EQ(dpi.ToInches({400, 100}).x, 2.0f);
    EXPECT_FLOAT_EQ(dpi.ToInches({400, 100}).y, 0.5f);
}

TEST_F(InputTest, ConnectUsesFallbackOrTheDpiFlag) {
    Send(Pointer(T::PointerDown, 0, 320, 160));
    t.Frame();
    EXPECT_EQ(probe->position, Vector2(2.0f, 1.0f));
    // No event or frame follows the reconnect, yet the position must already be in the new unit:
    // pixel (320, 160) was (2, 1) at 160 dpi and is (1, 0.5) at 320.
    input.Connect(t.app(), 320);
    EXPECT_EQ(input.Position(), Vector2(1.0f, 0.5f));
}

TEST_F(InputTest, NonFiniteEventPositionKeepsTheLastOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Send(Pointer(T::PointerDown, 1, 160, 320));
    // Both coordinates are bad, so the press at pixel (160, 320) stays the position, (1, 2) in
    // inches, and the move adds nothing to the delta.
    Send(Pointer(T::PointerMove, 1, nan, std::numeric_limits<float>::infinity()));
    t.Frame();
    EXPECT_EQ(probe->position, Vector2(1.0f, 2.0f));
    EXPECT_EQ(probe->delta, Vector2(0.0f, 0.0f));
}

TEST_F(InputTest, PressMoveAndReleaseInOneFrameReadAsBeganAndEnded) {
    Send(Pointer(T::PointerMove, 0, 16, 16));  // hover: no press
    t.Frame();
    EXPECT_FALSE(probe->began);
    EXPECT_FALSE(probe->down);

    // A whole tap arrives between two frames. Both flags must be set in that one frame even though
    // the pointer is already up again, or a quick tap would be lost to code that polls.
    Send(Pointer(T::PointerDown, 0, 16, 16));
    Send(Pointer(T::PointerMove, 0, 32, 16));
    Send(Pointer(T::PointerUp, 0, 48, 16));
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"move0", "down0", "move0", "up0"}));
    EXPECT_TRUE(probe->began);
    EXPECT_TRUE(probe->ended);
    EXPECT_FALSE(probe->down);
    EXPECT_FLOAT_EQ(probe->position.x, 0.3f);
    // The press is at 16 px and the release at 48 px, so the delta is 32 / 160 = 0.2, while the
    // press position stays at 16 / 160 = 0.1.
    EXPECT_FLOAT_EQ(probe->delta.x, 0.2f);  // since the press, not since the hover
    EXPECT_FLOAT_EQ(input.PressPosition().x, 0.1f);

    t.Frame();  // nothing new: the flags belong to the frame they happened in
    EXPECT_FALSE(probe->began);
    EXPECT_FALSE(probe->ended);
    EXPECT_EQ(probe->delta, Vector2(0.0f, 0.0f));
}

TEST_F(InputTest, DeltaIsPerFrameAndReleaseThenPressInOneFrameStaysDown) {
    Send(Pointer(T::PointerDown, 1, 0, 0));
    t.Frame();
    // Two moves in one frame add up to a single delta measured from the last frame: 32 / 160 = 0.2
    // across and 8 / 160 = 0.05 up.
    Send(Pointer(T::PointerMove, 1, 16, 0));
    Send(Pointer(T::PointerMove, 1, 32, 8));
    t.Frame();
    EXPECT_TRUE(probe->down);
    EXPECT_FALSE(probe->began);
    EXPECT_FLOAT_EQ(probe->delta.x, 0.2f);
    EXPECT_FLOAT_EQ(probe->delta.y, 0.05f);

    // One press ends and another starts before the next frame, so ended, began and down are all
    // true together. Code that treats ended as "nothing is held" would miss the new press by
    // pointer 2.
    Send(Pointer(T::PointerUp, 1, 32, 8));
    Send(Pointer(T::PointerDown, 2, 160, 160));
    t.Frame();
    EXPECT_TRUE(probe->ended);
    EXPECT_TRUE(probe->began);
    EXPECT_TRUE(probe->down);
    EXPECT_EQ(input.PressPointerId(), 2);
}

TEST_F(InputTest, TwoFingersFollowTheFirstAndHandOverWithoutAJump) {
    Send(Pointer(T::PointerDown, 1, 160, 160));
    Send(Pointer(T::PointerDown, 2, 800, 800));
    t.Frame();
    EXPECT_EQ(probe->position, Vector2(1.0f, 1.0f));
    EXPECT_EQ(input.TouchCount(), 2);

    Send(Pointer(T::PointerMove, 2, 960, 800));  // the second finger is not followed
    Send(Pointer(T::PointerUp, 1, 160, 160));     // now it is, from where it stands
    Send(Pointer(T::PointerMove, 2, 976, 800));
    t.Frame();
    EXPECT_TRUE(probe->down);
    EXPECT_FALSE(probe->ended);
    EXPECT_EQ(input.FollowedPointerId(), 2);
    EXPECT_FLOAT_EQ(probe->position.x, 6.1f);
    // Only the move after the handover counts: 976 - 960 = 16 px, or 0.1. Neither the gap between
    // the fingers nor the second finger's earlier move from 800 to 960 may show up as a drag.
    EXPECT_FLOAT_EQ(probe->delta.x, 0.1f);

    Send(Pointer(T::PointerUp, 2, 976, 800));
    t.Frame();
    EXPECT_TRUE(probe->ended);
    EXPECT_FLOAT_EQ(probe->position.x, 6.1f);  // the last lift stays the position
}

TEST_F(InputTest, UiCaptureMarksThePressForTheSameFrameOnly) {
    // A widget at the bottom left takes presses there.
    input.OnPointerDown.Add([this](const PointerEvent& e) {
        if (e.pixel.x < 100 && e.pixel.y < 100) input.CapturePointer(e.pointerId);
    });
    Send(Pointer(T::PointerDown, 0, 50, 50));
    t.Frame();
    EXPECT_TRUE(probe->began);
    EXPECT_TRUE(probe->captured);
    EXPECT_TRUE(input.IsPointerCaptured(0));
    Send(Pointer(T::PointerUp, 0, 500, 500));  // dragged off the widget: still the UI's press
    t.Frame();
    EXPECT_TRUE(probe->ended);
    EXPECT_TRUE(probe->captured);

    // The same pointer id is used again, this time away from the widget. The capture belongs to
    // one press and must not stick to the id.
    Send(Pointer(T::PointerDown, 0, 500, 500));
    t.Frame();
    EXPECT_TRUE(probe->began);
    EXPECT_FALSE(probe->captured);

    // A second finger on the widget is the UI's, the press stays the field's.
    Send(Pointer(T::PointerDown, 3, 10, 10));
    t.Frame();
    EXPECT_TRUE(input.IsPointerCaptured(3));
    // Pointer 0 still holds the press that the field follows, so capturing pointer 3 must not
    // change the answer of PressCapturedByUI.
    EXPECT_FALSE(probe->captured);
}

TEST_F(InputTest, KeysArrowsSpaceAndBack) {
    int backs = 0;
    t.app().OnBackKey.Add([&] { ++backs; });
    Send(KeyEvent(T::KeyDown, Key::Left));
    Send(KeyEvent(T::KeyDown, Key::Space));
    Send(KeyEvent(T::KeyUp, Key::Space));
    t.Frame();
    EXPECT_EQ(input.KeyboardAxis(), Vector2(-1.0f, 0.0f));
    // Space goes down and up within one frame, so it reads as pressed and released but not held.
    // Left stays down and gives the axis its -1.
    EXPECT_TRUE(input.KeyPressed(Key::Space));
    EXPECT_TRUE(input.KeyReleased(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_TRUE(input.KeyPressed(Key::Left));

    // Left is still held, so adding Right cancels the axis to 0 instead of letting the newer key
    // win. Escape is reported as back by polling and by one OnBackKey call.
    Send(KeyEvent(T::KeyDown, Key::Right));
    Send(KeyEvent(T::KeyDown, Key::Escape));
    t.Frame();
    EXPECT_EQ(input.KeyboardAxis(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(input.KeyPressed(Key::Left));
    EXPECT_TRUE(input.BackPressed());
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(t.app().QuitRequested());
}

TEST_F(InputTest, LosingFocusLiftsEverythingHeld) {
    std::vector<Key> ups;
    input.OnKeyUp.Add([&](Key k) { ups.push_back(k); });
    // Pointer 1 goes down before pointer 0, so the lifts checked below show press order and not id
    // order.
    Send(Pointer(T::PointerDown, 1, 10, 10));
    Send(Pointer(T::PointerDown, 0, 20, 20));
    Send(KeyEvent(T::KeyDown, Key::Right));
    t.Frame();
    log.clear();
    // No PointerUp or KeyUp is sent; the focus event alone has to produce the callbacks, end the
    // press and bring the axis back to zero. Without that, a key released while the window has no
    // focus would stay held.
    Send(PlatformEvent{T::FocusLost});
    t.Frame();
    EXPECT_TRUE(probe->ended);
    EXPECT_FALSE(probe->down);
    EXPECT_EQ(log, (std::vector<std::string>{"up1", "up0"}));
    EXPECT_EQ(ups, (std::vector<Key>{Key::Right}));
    EXPECT_EQ(input.KeyboardAxis(), Vector2(0.0f, 0.0f));
}

}  // namespace
}  // namespace blob
