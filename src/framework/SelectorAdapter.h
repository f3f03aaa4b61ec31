#pragma once
// A configuration asset holding a selector; forwards to it. Cannot be reset.
#include <memory>

#include "engine/core/Log.h"
#include "framework/ISelector.h"

namespace Hypercasual::Core {

class SelectorAdapter : public ISelector {
public:
    std::shared_ptr<ISelector> selector;

    void Initialize(IProvider* provider) override {
        if (selector) selector->Initialize(provider);
    }
    const blob::Prefab* Select() override { return selector ? selector->Select() : nullptr; }
    void Reset() override { blob::Log::Warn("a selector adapter cannot be reset; its choices stay"); }
};

}  // namespace Hypercasual::Core
