#pragma once
// A template that takes the place of the regular list at chosen numbers: at From, then
// every Repeat numbers (Repeat 0: only at From).
#include <cstdint>

#include "engine/core/Prefab.h"

namespace Hypercasual::Core {

struct SpecialPiece {
    const blob::Prefab* Template = nullptr;
    std::int32_t From = 1;
    std::int32_t Repeat = 0;

    bool AppliesAt(std::int32_t n) const {
        if (From > n) return false;
        if (Repeat == 0) return n == From;
        return (n - From) % Repeat == 0;
    }
};

}  // namespace Hypercasual::Core
