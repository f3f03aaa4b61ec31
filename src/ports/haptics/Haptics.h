#pragma once
// The haptics service: named vibration patterns and a plain vibration. The game reaches
// the bound one through Haptics::Current(); the app binds the platform's at start
// (CreatePlatformHaptics), and until something is bound the shared recorder answers,
// which is what tests read. Calls are cheap and never block; a device without a vibrator
// simply does nothing.
#include "ports/haptics/HapticType.h"

namespace blob {

class Haptics {
public:
    virtual ~Haptics() = default;

    static Haptics& Current();
    // Binds `haptics` (null: back to the shared recorder); returns what was bound before.
    // The caller keeps ownership and unbinds before it goes.
    static Haptics* Bind(Haptics* haptics);

    // Plays the pattern of `type`; None does nothing.
    virtual void Play(HapticType type) = 0;
    // The plain vibration (longer, full strength).
    virtual void Vibrate() = 0;
    // Whether something can actually vibrate right now.
    virtual bool IsSupported() const = 0;

private:
    static inline Haptics* s_bound = nullptr;
};

}  // namespace blob
