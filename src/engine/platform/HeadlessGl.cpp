/*
 * Provides one OpenGL ES 3 context without a window, for the whole process. The first MakeCurrent
 * runs Create, which opens a display, picks a configuration and makes the context, plus a small
 * pbuffer where a surface is needed. The outcome stays in one static state, so a failure is final:
 * later calls return the same error without trying again.
 */
#include "engine/platform/HeadlessGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/core/Log.h"

namespace blob {
namespace {

struct EglState {
    bool tried = false;
    bool ok = false;
    std::string error;
    // Stays "none" until Create succeeds, so Kind() may be asked before MakeCurrent.
    const char* kind = "none";
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

EglState& State() {
    static EglState s;
    return s;
}

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    // Accepts whole names only: EGL_KHR_image is not found in "EGL_KHR_image_base", because the
    // match is followed by an underscore. The search then goes on one character further.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// Mesa's surfaceless platform needs no display server at all; fall back to the default
// display with a tiny pbuffer elsewhere.
EGLDisplay OpenDisplay(bool& surfaceless) {
    surfaceless = false;
    // Asking without a display gives the client extensions. The result is null where EGL does not
    // support that, which HasExtension takes as not found.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // If this fails, control drops out of the block to the default display.
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                surfaceless = true;
                return d;
            }
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

bool Create(EglState& s) {
    bool surfaceless = false;
    s.display = OpenDisplay(surfaceless);
    if (s.display == EGL_NO_DISPLAY) {
        s.error = "no EGL display (install libegl-mesa0 and libgl1-mesa-dri)";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        s.error = "EGL cannot bind the OpenGL ES API";
        return false;
    }
    // A default display may also do without a surface if it has the extension, so this is wider
    // than `surfaceless`.
    const bool noSurface = surfaceless || HasExtension(eglQueryString(s.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // The surface type is given even when it is 0, because EGL assumes a window surface if it is
    // left out.
    const EGLint attribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                              EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the check of the count.
    if (!eglChooseConfig(s.display, attribs, &config, 1, &count) || count < 1) {
        s.error = "EGL has no OpenGL ES 3 configuration (install libgl1-mesa-dri)";
        return false;
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    s.context = eglCreateContext(s.display, config, EGL_NO_CONTEXT, ctxAttribs);
    if (s.context == EGL_NO_CONTEXT) {
        s.error = "EGL could not create an OpenGL ES 3.0 context";
        return false;
    }
    if (!noSurface) {
        const EGLint pb[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        s.surface = eglCreatePbufferSurface(s.display, config, pb);
    }
    s.kind = s.surface == EGL_NO_SURFACE ? "surfaceless" : "pbuffer";
    return true;
}

}  // namespace

bool HeadlessGl::MakeCurrent(std::string* error) {
    EglState& s = State();
    if (!s.tried) {
        s.tried = true;
        s.ok = Create(s);
        if (s.ok) Log::Info("headless OpenGL ES context ({})", s.kind);
        else Log::Warn("headless rendering unavailable: {}", s.error);
    }
    // A current context belongs to a thread, so this compares with the calling thread's own and
    // skips a needless rebind. A failed bind clears ok for good.
    if (s.ok && eglGetCurrentContext() != s.context)
        s.ok = eglMakeCurrent(s.display, s.surface, s.surface, s.context) == EGL_TRUE;
    // An empty error with ok false means that Create succeeded and the bind failed.
    if (!s.ok && error) *error = s.error.empty() ? "eglMakeCurrent failed" : s.error;
    return s.ok;
}

const char* HeadlessGl::Kind() { return State().kind; }

}  // namespace blob
