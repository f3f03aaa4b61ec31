#pragma once
// Base of providers: a component that hands the choice to its selector.
#include "engine/core/Component.h"
#include "framework/IProvider.h"
#include "framework/ISelector.h"

namespace Hypercasual::Core {

class Provider : public blob::Component, public IProvider {
public:
    virtual void Initialize() {
        if (ISelector* s = GetSelector()) s->Initialize(this);
    }
    const blob::Prefab* Provide() override {
        ISelector* s = GetSelector();
        return s ? s->Select() : nullptr;
    }
    void ResetState() override {
        if (ISelector* s = GetSelector()) s->Reset();
    }

protected:
    virtual ISelector* GetSelector() = 0;
};

}  // namespace Hypercasual::Core
