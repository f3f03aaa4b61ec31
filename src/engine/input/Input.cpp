/*
 * Turns platform events into pointer, press and key state that the getters read. HandleEvent first
 * rolls the per-frame flags over to the current frame, then calls the handler for the event's
 * type. Pointer downs and ups change the touch list or the mouse, let Follow pick the pointer that
 * counts, let UpdatePress find the press edges from that position, and only then raise the event,
 * so listeners see finished state.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace blob {

Input::Input() : m_previous(s_current) { s_current = this; }

Input::~Input() {
    Disconnect();
    if (s_current == this) s_current = m_previous;
}

Input& Input::Get() {
    if (!s_current) {
        Log::Error("Input::Get() with no Input alive: construct an Input and Connect it to the app");
        std::abort();
    }
    return *s_current;
}

void Input::Connect(App& app, float dpiOverride) {
    // Drops any earlier subscription first, so connecting twice does not deliver each event twice.
    Disconnect();
    m_app = &app;
    m_token = app.OnPlatformEvent.Add([this](const PlatformEvent& e) { HandleEvent(e); });
    m_dpi.SetReported(app.GetPlatform().DisplayDpi());
    m_dpi.SetOverride(dpiOverride);
    Log::Info("input: {} dots per inch{}", m_dpi.Dpi(), dpiOverride > 0 ? " (--dpi)" : "");
}

void Input::Disconnect() {
    // The app may already be gone when the input outlives it (GameMain's order).
    if (m_app && App::Exists() && &App::Get() == m_app) m_app->OnPlatformEvent.Remove(m_token);
    // With m_app null a repeated call, such as the destructor's after an explicit one, does
    // nothing.
    m_app = nullptr;
    m_token = 0;
}

// Resets the flags lazily, on the first read or event of a new frame. HandleEvent calls it before
// any handler moves m_pixel, so m_pixel still holds last frame's final position, the right start
// for Delta.
const Input::FrameState& Input::Roll() const {
    const std::int64_t frame = Time::FrameCount();
    if (m_frame.frame != frame) {
        m_frame = FrameState{};
        m_frame.frame = frame;
        m_frame.framePixel = m_pixel;
    }
    return m_frame;
}

void Input::HandleEvent(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    Roll();
    switch (e.type) {
        case T::PointerDown: PointerDown(e.pointerId, SafePixel(e.pointerId, e.pixel)); break;
        case T::PointerMove: PointerMove(e.pointerId, SafePixel(e.pointerId, e.pixel)); break;
        case T::PointerUp: PointerUp(e.pointerId, SafePixel(e.pointerId, e.pixel)); break;
        case T::KeyDown: KeyDown(e.key); break;
        case T::KeyUp: KeyUp(e.key); break;
        // A finger or key held while the app loses the screen would otherwise stay down.
        case T::FocusLost:
        case T::Paused: ReleaseAll(); break;
        case T::Resized:
            if (m_app) m_dpi.SetReported(m_app->GetPlatform().DisplayDpi());
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- pointers

int Input::FindTouch(int id) const {
    for (int i = 0; i < m_touchCount; ++i)
        if (m_touches[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

// Replaces a NaN or infinite coordinate by that pointer's last position, or by the followed
// position for an unknown finger.
Vector2 Input::SafePixel(int id, Vector2 pixel) const {
    if (std::isfinite(pixel.x) && std::isfinite(pixel.y)) return pixel;
    if (id == MOUSE_ID) return m_mousePixel;
    const int i = FindTouch(id);
    return i >= 0 ? m_touches[static_cast<std::size_t>(i)].pixel : m_pixel;
}

void Input::PointerDown(int id, Vector2 pixel) {
    if (id == MOUSE_ID) {
        m_mouseDown = true;
        m_mouseCaptured = false;
        m_mousePixel = pixel;
    } else {
        int i = FindTouch(id);
        if (i < 0) {
            if (m_touchCount == MAX_TOUCHES) return;  // an eleventh finger is not followed
            i = m_touchCount++;
        }
        m_touches[static_cast<std::size_t>(i)] = Touch{id, pixel, false};
    }
    Follow();
    UpdatePress(id);
    Raise(OnPointerDown, id, pixel, true);
}

void Input::PointerMove(int id, Vector2 pixel) {
    bool down = false;
    if (id == MOUSE_ID) {
        m_mousePixel = pixel;
        down = m_mouseDown;
    } else {
        const int i = FindTouch(id);
        if (i < 0) return;  // a move of a finger we never saw go down
        m_touches[static_cast<std::size_t>(i)].pixel = pixel;
        down = true;
    }
    if (id == m_followedId) m_pixel = pixel;
    Raise(OnPointerMove, id, pixel, down);
}

void Input::PointerUp(int id, Vector2 pixel) {
    if (id == MOUSE_ID) {
        if (!m_mouseDown) return;
        m_mouseDown = false;
        m_mousePixel = pixel;
    } else {
        const int i = FindTouch(id);
        if (i < 0) return;
        // Closes the gap by shifting, not swapping, because index 0 must stay the earliest finger
        // still down.
        for (int j = i; j + 1 < m_touchCount; ++j)
            m_touches[static_cast<std::size_t>(j)] = m_touches[static_cast<std::size_t>(j + 1)];
        --m_touchCount;
        // On a phone the last lift is also where "the mouse" is, so the position stays put.
        if (m_touchCount == 0) m_mousePixel = pixel;
    }
    if (id == m_followedId) m_pixel = pixel;
    Follow();
    UpdatePress(id);
    Raise(OnPointerUp, id, pixel, false);
}

// Falls back to the mouse when no finger is left. Example in x: the frame began at 90, the
// followed finger lifts at 100 and the next one is at 300; the start becomes 90 + 200 = 290, so
// the delta stays 10 pixels.
void Input::Follow() {
    const int id = m_touchCount > 0 ? m_touches[0].id : MOUSE_ID;
    const Vector2 pixel = m_touchCount > 0 ? m_touches[0].pixel : m_mousePixel;
    if (id != m_followedId) {
        // Switching fingers is not movement: shift the frame's start by the jump.
        m_frame.framePixel += pixel - m_pixel;
        m_followedId = id;
    }
    m_pixel = pixel;
}

// Acts only on the edges of the combined press: a second finger, or lifting one of two, changes
// nothing. The press pointer and its capture stay readable after the release, until the next press
// overwrites them.
void Input::UpdatePress(int id) {
    const bool down = m_touchCount > 0 || m_mouseDown;
    if (down && !m_pressDown) {
        m_frame.began = true;
        m_frame.framePixel = m_pixel;
        m_pressPixel = m_pixel;
        m_pressPointerId = id;
        m_pressCaptured = false;
    } else if (!down && m_pressDown) {
        m_frame.ended = true;
    }
    m_pressDown = down;
}

void Input::Raise(const Event<const PointerEvent&>& event, int id, Vector2 pixel, bool down) const {
    PointerEvent pe;
    pe.pointerId = id;
    pe.pixel = pixel;
    pe.position = m_dpi.ToInches(pixel);
    pe.followed = id == m_followedId;
    pe.down = down;
    event.Raise(pe);
}

void Input::ReleaseAll() {
    // Lifts the newest finger first, so the followed one does not change until the last. The copy
    // is needed because PointerUp shortens the list.
    while (m_touchCount > 0) {
        const Touch t = m_touches[static_cast<std::size_t>(m_touchCount - 1)];
        PointerUp(t.id, t.pixel);
    }
    if (m_mouseDown) PointerUp(MOUSE_ID, m_mousePixel);
    for (unsigned k = 0; k < 32; ++k)
        if (m_keysHeld & (1u << k)) KeyUp(static_cast<Key>(k));
}

void Input::CapturePress() {
    if (m_pressPointerId < 0) return;
    m_pressCaptured = true;
    CapturePointer(m_pressPointerId);
}

void Input::CapturePointer(int pointerId) {
    if (pointerId == MOUSE_ID) {
        m_mouseCaptured = true;
    } else if (const int i = FindTouch(pointerId); i >= 0) {
        m_touches[static_cast<std::size_t>(i)].capturedByUI = true;
    }
    // Keeps the press flag in step when a capture comes by pointer id; UpdatePress has already set
    // that id when OnPointerDown listeners run.
    if (pointerId == m_pressPointerId) m_pressCaptured = true;
}

bool Input::IsPointerCaptured(int pointerId) const {
    if (pointerId == MOUSE_ID) return m_mouseCaptured;
    const int i = FindTouch(pointerId);
    return i >= 0 && m_touches[static_cast<std::size_t>(i)].capturedByUI;
}

// ---------------------------------------------------------------- keys

void Input::KeyDown(Key k) {
    // Unknown has no bit, so KeyHeld cannot filter it out. The held test drops key repeats, which
    // would otherwise set KeyPressed again in later frames.
    if (k == Key::Unknown || KeyHeld(k)) return;
    m_keysHeld |= Bit(k);
    m_frame.keysPressed |= Bit(k);
    OnKeyDown.Raise(k);
}

void Input::KeyUp(Key k) {
    // Also ignores the real key-up that arrives after ReleaseAll has already let the key go.
    if (!KeyHeld(k)) return;
    m_keysHeld &= ~Bit(k);
    m_frame.keysReleased |= Bit(k);
    OnKeyUp.Raise(k);
}

// Opposite keys held together cancel to 0. Right and Up together give (1, 1), which is not
// normalized.
Vector2 Input::KeyboardAxis() const {
    auto axis = [this](Key minus, Key plus) { return (KeyHeld(plus) ? 1.0f : 0.0f) - (KeyHeld(minus) ? 1.0f : 0.0f); };
    return {axis(Key::Left, Key::Right), axis(Key::Down, Key::Up)};
}

}  // namespace blob
