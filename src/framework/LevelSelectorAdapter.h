#pragma once
// The configuration asset through which a LevelProvider gets its selector: each
// Initialize makes a new LevelSelector for the provider.
#include <memory>

#include "engine/core/Log.h"
#include "framework/ISelector.h"
#include "framework/LevelSelector.h"

namespace Hypercasual::Core {

class LevelSelectorAdapter : public ISelector {
public:
    std::unique_ptr<LevelSelector> Selector;

    void Initialize(IProvider* provider) override {
        Selector = std::make_unique<LevelSelector>();
        Selector->Initialize(provider);
    }
    const blob::Prefab* Select() override { return Selector ? Selector->Select() : nullptr; }
    void Reset() override { blob::Log::Warn("level choices cannot be reset; they are the same on every launch"); }
};

}  // namespace Hypercasual::Core
