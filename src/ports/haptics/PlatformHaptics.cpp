/*
 * The platform is chosen at compile time, so only that implementation's header is included; the
 * caller owns the result.
 */
#include "ports/haptics/PlatformHaptics.h"

#ifdef __ANDROID__
#include "ports/haptics/HapticsAndroid.h"
#else
#include "ports/desktop/HapticsDesktop.h"
#endif

namespace blob {

std::unique_ptr<Haptics> CreatePlatformHaptics() {
#ifdef __ANDROID__
    return std::make_unique<HapticsAndroid>();
#else
    return std::make_unique<HapticsDesktop>();
#endif
}

}  // namespace blob
