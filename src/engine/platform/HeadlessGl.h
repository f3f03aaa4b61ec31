#pragma once
// An OpenGL ES 3.0 context without a window, through EGL (Mesa llvmpipe on desktops and
// CI). It draws only into framebuffer objects; the renderer makes its own.
#include <string>

namespace blob {

class HeadlessGl {
public:
    // Makes the process-wide headless context current, creating it on first use.
    // Returns false (with the reason in `error`) where no EGL display can be had; the
    // reason says what to install. The context lives until the process ends so that GPU
    // objects owned by scene components can always be released safely.
    static bool MakeCurrent(std::string* error = nullptr);
    static bool Available() { return MakeCurrent(nullptr); }
    // "surfaceless" or "pbuffer": how the context was made.
    static const char* Kind();
};

}  // namespace blob
