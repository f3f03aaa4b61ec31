#pragma once
// Answers which template comes next.
#include "engine/core/Prefab.h"

namespace Hypercasual::Core {

class IProvider {
public:
    virtual ~IProvider() = default;
    // Null when the configuration offers nothing (logged).
    virtual const blob::Prefab* Provide() = 0;
    virtual void ResetState() = 0;
};

}  // namespace Hypercasual::Core
