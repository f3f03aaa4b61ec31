/*
 * Gives the build's platform and converts platforms to names and back through one table.
 */
#include "engine/platform/RuntimePlatform.h"

#include <iterator>

namespace blob {
namespace {

// Indexed by enum value both ways, so the order must match RuntimePlatform: index 3 is Android in
// both.
constexpr std::string_view NAMES[] = {"LinuxPlayer", "WindowsPlayer", "OSXPlayer", "Android", "IPhonePlayer"};

}  // namespace

RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
    // Tested first, since Android builds would also fit the Linux fallback.
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view PlatformName(RuntimePlatform p) { return NAMES[static_cast<int>(p)]; }

bool ParsePlatform(std::string_view name, RuntimePlatform& out) {
    for (std::size_t i = 0; i < std::size(NAMES); ++i)
        if (NAMES[i] == name) {
            out = static_cast<RuntimePlatform>(i);
            return true;
        }
    // An unknown name leaves out untouched.
    return false;
}

bool IsMobile(RuntimePlatform p) { return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer; }

}  // namespace blob
