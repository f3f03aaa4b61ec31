/*
 * Runs the game in an SDL2 window with an OpenGL ES 3.0 context. CreateWindowPlatform builds the
 * object and calls Open, which must succeed before the other methods are used, since they work on
 * the window it makes. PollEvents drains SDL's queue and rewrites what the engine knows as
 * PlatformEvent, with mouse and finger positions brought to the same drawable pixels, origin at
 * the bottom-left. Time counts from the end of Open.
 */
#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace blob {
namespace {

// Keys outside this list still reach the engine, as KeyDown and KeyUp with Key::Unknown.
Key TranslateKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_F1: return Key::F1;
        case SDLK_BACKQUOTE: return Key::Backquote;
        default: return Key::Unknown;
    }
}

class SdlWindowPlatform final : public Platform {
public:
    // Undoes Open in reverse: the context goes before its window, and the video subsystem last.
    // The null tests cover an Open that stopped half way.
    ~SdlWindowPlatform() override {
        if (m_context) SDL_GL_DeleteContext(m_context);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const WindowConfig& config, std::string* error) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");   // touches come as finger events only
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, "SDL video");
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

        int w = config.width, h = config.height;
        // One missing size is enough to replace both: 800x0 is fitted to the screen too.
        if (w <= 0 || h <= 0) FitPortrait(w, h);
        m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) return Fail(error, "window");
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context) return Fail(error, "OpenGL ES 3.0 context");
        SDL_GL_MakeCurrent(m_window, m_context);
        SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
        m_origin = SDL_GetPerformanceCounter();
        Log::Info("window {}x{}, GL {}", w, h, reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return true;
    }

    bool IsHeadless() const override { return false; }

    void PollEvents(std::vector<PlatformEvent>& out) override {
        SDL_Event e;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_window, &ww, &wh);
        // Mouse events come in window units, which differ from drawable pixels on a high-DPI
        // display. With a 540x960 window and a 1080x1920 drawable both factors are 2, and a click
        // at (100, 200) from the top-left becomes (200, 1520) from the bottom-left.
        const float sx = ww > 0 ? float(w) / float(ww) : 1.0f, sy = wh > 0 ? float(h) / float(wh) : 1.0f;
        while (SDL_PollEvent(&e)) {
            PlatformEvent pe;
            // A continue in this switch moves on to the next SDL event and sends nothing; a break
            // reaches the push_back below.
            switch (e.type) {
                case SDL_QUIT: pe.type = PlatformEvent::Type::Quit; break;
                case SDL_APP_WILLENTERBACKGROUND: pe.type = PlatformEvent::Type::Paused; break;
                case SDL_APP_DIDENTERFOREGROUND: pe.type = PlatformEvent::Type::Resumed; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pe.type = PlatformEvent::Type::FocusLost;
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) pe.type = PlatformEvent::Type::FocusGained;
                    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) pe.type = PlatformEvent::Type::Resized;
                    else continue;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT) continue;
                    pe.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::PointerDown : PlatformEvent::Type::PointerUp;
                    pe.pixel = {float(e.button.x) * sx, float(h) - float(e.button.y) * sy};
                    break;
                case SDL_MOUSEMOTION:
                    pe.type = PlatformEvent::Type::PointerMove;
                    pe.pixel = {float(e.motion.x) * sx, float(h) - float(e.motion.y) * sy};
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERUP:
                case SDL_FINGERMOTION:
                    pe.type = e.type == SDL_FINGERDOWN ? PlatformEvent::Type::PointerDown
                              : e.type == SDL_FINGERUP ? PlatformEvent::Type::PointerUp
                                                       : PlatformEvent::Type::PointerMove;
                    // Finger coordinates run from 0 to 1 across the window, so they scale by the
                    // drawable size directly.
                    pe.pixel = {e.tfinger.x * float(w), float(h) - e.tfinger.y * float(h)};
                    // Shifted by one because id 0 belongs to the mouse.
                    pe.pointerId = static_cast<int>(e.tfinger.fingerId) + 1;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // Auto-repeat is dropped: a held key gives one KeyDown until it is released.
                    if (e.key.repeat) continue;
                    pe.type = e.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
                    pe.key = TranslateKey(e.key.keysym.sym);
                    break;
                default: continue;
            }
            out.push_back(pe);
        }
    }

    double Now() const override {
        // Subtracting as integers first keeps the counter's full precision, which a double could
        // lose on a large value.
        return double(SDL_GetPerformanceCounter() - m_origin) / double(SDL_GetPerformanceFrequency());
    }
    void Present() override { SDL_GL_SwapWindow(m_window); }
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }
    void SleepSeconds(double s) override {
        // The wait is cut to whole milliseconds: 0.0167 s waits 16 ms.
        if (s > 0) SDL_Delay(static_cast<Uint32>(s * 1000.0));
    }
    Vector2 DrawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        return {float(w), float(h)};
    }
    float DisplayDpi() const override {
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(m_window);
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) != 0) return 0;
        return ddpi;
    }

private:
    static bool Fail(std::string* error, const char* what) {
        // SDL_GetError has to be read before the destructor makes more SDL calls that could
        // replace the message.
        if (error) *error = std::string("could not create the ") + what + ": " + SDL_GetError();
        return false;
    }
    // A portrait 9:16 window as tall as most of the screen allows.
    static void FitPortrait(int& w, int& h) {
        SDL_Rect usable{0, 0, 1080, 1920};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1024};
        // With 1040 usable rows the height is 936 and the width 526. If the screen is only 480
        // wide, the width drops to 480 and the height follows as 853.
        h = std::min(1920, static_cast<int>(usable.h * 0.9));
        w = h * 9 / 16;
        if (w > usable.w) {
            w = usable.w;
            h = w * 16 / 9;
        }
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    Uint64 m_origin = 0;
};

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform(const WindowConfig& config, std::string* error) {
    auto p = std::make_unique<SdlWindowPlatform>();
    // On failure p is destroyed here, which releases whatever Open had already made.
    if (!p->Open(config, error)) return nullptr;
    return p;
}

}  // namespace blob
