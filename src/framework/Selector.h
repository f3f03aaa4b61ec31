#pragma once
// Base of selectors that keep a plain reference to their provider.
#include "framework/IProvider.h"
#include "framework/ISelector.h"

namespace Hypercasual::Core {

class Selector : public ISelector {
public:
    void Initialize(IProvider* p) override { provider = p; }

protected:
    IProvider* provider = nullptr;
};

}  // namespace Hypercasual::Core
