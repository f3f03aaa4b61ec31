#pragma once
// Touch, mouse and keys, turned into what game code asks each frame.
//
// The mouse and the fingers are seen as one finger: while any finger touches, the first
// finger in press order is followed, otherwise the mouse. A press runs from the moment
// the first pointer goes down until the last one is lifted. Positions are in inches
// (pixels divided by the screen's dots per inch, see ScreenDpi), origin bottom-left.
//
// Per-frame flags (BeganThisFrame, KeyPressed, ...) belong to the app's frame counter:
// they describe the events that arrived in the current frame, so a press and a release in
// the same frame read as both began and ended. Listeners of OnPointerDown/Move/Up run
// during the app's event phase, before any Update, with the state already updated; the
// UI hit-tests there and calls CapturePointer so the play field can ignore the press.
//
// One Input per app: GameMain owns it; tests make their own. Input::Current() is the
// last one constructed that still lives.
#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/ScreenDpi.h"
#include "engine/platform/Platform.h"

namespace blob {

class App;

class Input {
public:
    static constexpr int MAX_TOUCHES = 10;
    static constexpr int MOUSE_ID = 0;

    struct Touch {
        int id = 0;
        Vector2 pixel{0, 0};
        bool capturedByUI = false;
    };

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current() { return s_current; }
    static Input& Get();  // aborts with a hint when there is none

    // Listens to `app`'s platform events and reads the display's dots per inch;
    // `dpiOverride` > 0 (the --dpi flag) wins over the display. May outlive the app.
    void Connect(App& app, float dpiOverride = 0);
    void Disconnect();
    // What Connect feeds; tests may call it directly.
    void HandleEvent(const PlatformEvent& e);

    // --- the one finger
    bool IsDown() const { return m_pressDown; }
    bool BeganThisFrame() const { return Roll().began; }
    bool EndedThisFrame() const { return Roll().ended; }
    Vector2 Position() const { return m_dpi.ToInches(m_pixel); }
    Vector2 PixelPosition() const { return m_pixel; }
    // Inches moved since the previous frame (since the press, in the frame it began).
    Vector2 Delta() const { return m_dpi.ToInches(m_pixel - Roll().framePixel); }
    Vector2 PressPosition() const { return m_dpi.ToInches(m_pressPixel); }
    int PressPointerId() const { return m_pressPointerId; }
    // The UI took the press (set during its pointer-down, read until the next press).
    bool PressCapturedByUI() const { return m_pressCaptured; }
    void CapturePress();

    // --- every pointer
    int TouchCount() const { return m_touchCount; }
    const Touch& GetTouch(int index) const { return m_touches[static_cast<std::size_t>(index)]; }
    bool IsMouseDown() const { return m_mouseDown; }
    Vector2 MousePixel() const { return m_mousePixel; }
    int FollowedPointerId() const { return m_followedId; }
    void CapturePointer(int pointerId);
    bool IsPointerCaptured(int pointerId) const;

    // --- keys (arrows and space stand in for dragging and lifting)
    bool KeyHeld(Key k) const { return (m_keysHeld & Bit(k)) != 0; }
    bool KeyPressed(Key k) const { return (Roll().keysPressed & Bit(k)) != 0; }
    bool KeyReleased(Key k) const { return (Roll().keysReleased & Bit(k)) != 0; }
    // Escape on desktop, the back button on Android. App::OnBackKey raises the same.
    bool BackPressed() const { return KeyPressed(Key::Escape) || KeyPressed(Key::Back); }
    // -1..1 per axis from the held arrow keys (right and up positive).
    Vector2 KeyboardAxis() const;

    // --- units
    ScreenDpi& Dpi() { return m_dpi; }
    const ScreenDpi& Dpi() const { return m_dpi; }
    Vector2 ToInches(Vector2 pixel) const { return m_dpi.ToInches(pixel); }

    Event<const PointerEvent&> OnPointerDown;
    Event<const PointerEvent&> OnPointerMove;
    Event<const PointerEvent&> OnPointerUp;
    Event<Key> OnKeyDown;
    Event<Key> OnKeyUp;

private:
    struct FrameState {
        std::int64_t frame = -1;
        bool began = false, ended = false;
        Vector2 framePixel{0, 0};  // followed position when the frame began
        std::uint32_t keysPressed = 0, keysReleased = 0;
    };

    static std::uint32_t Bit(Key k) { return k == Key::Unknown ? 0u : 1u << static_cast<unsigned>(k); }
    const FrameState& Roll() const;
    void PointerDown(int id, Vector2 pixel);
    void PointerMove(int id, Vector2 pixel);
    void PointerUp(int id, Vector2 pixel);
    void KeyDown(Key k);
    void KeyUp(Key k);
    void ReleaseAll();
    int FindTouch(int id) const;
    Vector2 SafePixel(int id, Vector2 pixel) const;
    void Follow();
    void UpdatePress(int id);
    void Raise(const Event<const PointerEvent&>& event, int id, Vector2 pixel, bool down) const;

    ScreenDpi m_dpi;
    std::array<Touch, MAX_TOUCHES> m_touches{};
    int m_touchCount = 0;
    bool m_mouseDown = false, m_mouseCaptured = false;
    Vector2 m_mousePixel{0, 0};
    int m_followedId = MOUSE_ID;
    Vector2 m_pixel{0, 0};  // the followed pointer
    bool m_pressDown = false, m_pressCaptured = false;
    int m_pressPointerId = -1;
    Vector2 m_pressPixel{0, 0};
    std::uint32_t m_keysHeld = 0;
    mutable FrameState m_frame;

    App* m_app = nullptr;
    EventToken m_token = 0;
    Input* m_previous = nullptr;
    static inline Input* s_current = nullptr;
};

}  // namespace blob
