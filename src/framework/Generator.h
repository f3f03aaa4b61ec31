#pragma once
// Base of generators: a component that places instances with a positioner and hands them
// to a collector (a DefaultCollector on the same object unless one is configured).
#include "engine/core/Component.h"
#include "framework/ICollectingGenerator.h"
#include "framework/IPositioner.h"

namespace Hypercasual::Core {

class Generator : public blob::Component, public ICollectingGenerator {
public:
    Collector* collector = nullptr;

    Collector* BaseCollector() override { return EnsureCollector(); }
    void Clear() override { EnsureCollector()->Clear(); }
    void Clear(blob::Node* instance) override { EnsureCollector()->Clear(instance); }
    virtual void Initialize();

protected:
    virtual IPositioner* GetPositioner() = 0;
    Collector* EnsureCollector();
    // Builds the template's tree (at the template's own pose, under `parent`) and activates it.
    static blob::Node* Instantiate(const blob::Prefab& template_, blob::Node* parent);
};

}  // namespace Hypercasual::Core
