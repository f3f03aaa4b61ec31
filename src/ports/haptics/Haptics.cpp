/*
 * Swaps one unowned pointer without locking; passing Bind's result back later restores the earlier
 * binding.
 */
#include "ports/haptics/Haptics.h"

#include "ports/headless/HapticsRecorder.h"

namespace blob {

Haptics& Haptics::Current() { return s_bound ? *s_bound : HapticsRecorder::Shared(); }

Haptics* Haptics::Bind(Haptics* haptics) {
    Haptics* previous = s_bound;
    s_bound = haptics;
    return previous;
}

}  // namespace blob
