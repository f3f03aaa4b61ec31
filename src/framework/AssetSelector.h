#pragma once
// Base of selectors kept in a shared configuration asset; they cannot be reset.
#include "engine/core/Log.h"
#include "framework/IProvider.h"
#include "framework/ISelector.h"

namespace Hypercasual::Core {

class AssetSelector : public ISelector {
public:
    void Initialize(IProvider* p) override { provider = p; }
    void Reset() override { blob::Log::Warn("an asset selector cannot be reset; its choices stay"); }

protected:
    IProvider* provider = nullptr;
};

}  // namespace Hypercasual::Core
