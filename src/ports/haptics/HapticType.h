#pragma once
// The vibration patterns the game asks for. The numbers are part of the contract: game
// code passes them as integers.
#include <cstdint>

namespace blob {

enum class HapticType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* HapticTypeName(HapticType type);

}  // namespace blob
