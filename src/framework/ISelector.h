#pragma once
// Chooses templates for a provider and remembers what it chose.
#include "engine/core/Prefab.h"

namespace Hypercasual::Core {

class IProvider;

class ISelector {
public:
    virtual ~ISelector() = default;
    virtual void Initialize(IProvider* provider) = 0;
    virtual const blob::Prefab* Select() = 0;
    virtual void Reset() = 0;
};

}  // namespace Hypercasual::Core
