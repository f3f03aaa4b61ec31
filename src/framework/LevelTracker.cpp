/*
 * Keeps the level number and progress within range; writes raise events, while loading is silent.
 */
#include "framework/LevelTracker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"

namespace Hypercasual::Core {

void LevelTracker::SetLevel(std::int32_t value) {
    // Stepping back from level 1 asks for 0 and ends here, with nothing stored or raised.
    if (value < 1) return;
    level = std::min(value, MAX_LEVEL);
    // Stored before the event, so handlers find the member and the preference in agreement.
    blob::Prefs::SetInt(LEVEL_PLAYER_PREFS_KEY, level);
    OnLevelChange.Raise();
}

void LevelTracker::SetProgress(float value) {
    // NaN fails every comparison and could pass through a clamp, so it becomes 0 first.
    progress = std::isnan(value) ? 0.0f : blob::Clamp01(value);
    OnProgressChange.Raise();
}

void LevelTracker::Initialize() {
    const int stored = blob::Prefs::GetInt(LEVEL_PLAYER_PREFS_KEY, DEFAULT_LEVEL);
    if (stored < 1) {
        // A damaged save must not produce level 0 or below; the stored value is left as it is.
        blob::Log::Warn("stored level {} is not a level number; playing level {}", stored, DEFAULT_LEVEL);
        level = DEFAULT_LEVEL;
        return;
    }
    if (stored > MAX_LEVEL) {
        blob::Log::Warn("stored level {} is past the last level; playing level {} (the stored value is kept)", stored,
                        MAX_LEVEL);
        level = MAX_LEVEL;
        return;
    }
    level = stored;
}

}  // namespace Hypercasual::Core
