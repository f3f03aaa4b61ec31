#pragma once
// Marks the root of an instantiated level with its level number.
#include <cstdint>

#include "engine/core/Component.h"

namespace Hypercasual::Core {

class LevelInfo : public blob::Component {
public:
    std::int32_t Level() const { return level; }
    void SetLevel(std::int32_t value) { level = value; }

private:
    std::int32_t level = 0;
};

}  // namespace Hypercasual::Core
