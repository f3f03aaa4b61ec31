#pragma once
// The level number (1-based, stored under "Level") and the progress through the current
// level (0..1, memory only). Owned by LevelManager.
#include <cstdint>

#include "engine/core/Event.h"

namespace Hypercasual::Core {

class LevelTracker {
public:
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr const char* LEVEL_PLAYER_PREFS_KEY = "Level";
    // The last level played. Content, door-lock keys and the level selector take the level
    // number as given, so a damaged or edited save far beyond anything reachable plays this
    // level instead of costing whatever its number would.
    static constexpr std::int32_t MAX_LEVEL = 1'000'000;

    blob::Event<> OnLevelChange;     // after every accepted level write, also an unchanged one
    blob::Event<> OnProgressChange;  // after every progress write

    std::int32_t Level() const { return level; }
    // Values below 1 are refused, values above MAX_LEVEL give MAX_LEVEL; an accepted one is
    // stored at once.
    void SetLevel(std::int32_t value);
    float Progress() const { return progress; }
    // Clamped to [0, 1].
    void SetProgress(float value);

    // Loads the stored level, DEFAULT_LEVEL when absent or unusable, MAX_LEVEL when above it.
    // The stored value is never rewritten here; it changes when the player moves on.
    void Initialize();

private:
    std::int32_t level = DEFAULT_LEVEL;
    float progress = 0;
};

}  // namespace Hypercasual::Core
