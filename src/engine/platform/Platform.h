#pragma once
// The one place the engine meets the operating system: a window with a GLES 3 context
// (SDL2), or nothing at all when headless. Events arrive as PlatformEvent so that no SDL
// header leaks into the layers above.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

enum class Key { Unknown, Escape, Back, Left, Right, Up, Down, Space, Enter, F1, Backquote };

struct PlatformEvent {
    enum class Type { Quit, FocusLost, FocusGained, Paused, Resumed, PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Resized };
    Type type = Type::Quit;
    Vector2 pixel{0, 0};  // pointer position in window pixels, origin bottom-left
    int pointerId = 0;    // finger id; the mouse is finger 0
    Key key = Key::Unknown;
};

struct WindowConfig {
    std::string title = "blobmerge";
    int width = 0, height = 0;  // 0: fit a 1080x1920 portrait frame onto the screen
    bool vsync = true;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool IsHeadless() const = 0;
    // Appends what happened since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Seconds from a fixed origin; monotonic.
    virtual double Now() const = 0;
    virtual void Present() {}
    virtual void SetSwapInterval(int /*interval*/) {}
    virtual void SleepSeconds(double /*seconds*/) {}
    virtual Vector2 DrawableSize() const = 0;
    // Dots per inch of the display; 0 when the display does not say.
    virtual float DisplayDpi() const { return 0; }
    // The device language as a plain English name ("English", "ChineseSimplified", ...).
    virtual std::string DeviceLanguage() const;
};

std::unique_ptr<Platform> CreateWindowPlatform(const WindowConfig& config, std::string* error);
std::unique_ptr<Platform> CreateHeadlessPlatform(Vector2 drawableSize);

}  // namespace blob
