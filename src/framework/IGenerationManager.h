#pragma once
// Wires a provider to a generator and raises events around each generation.
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "framework/Collector.h"

namespace Hypercasual::Core {

class IGenerationManager {
public:
    virtual ~IGenerationManager() = default;
    virtual blob::Event<>& OnBeforeGenerateEvent() = 0;
    virtual blob::Node* Generate() = 0;
    virtual void Generate(int quantity) = 0;
    virtual blob::Node* Generate(const blob::Prefab* template_) = 0;
    virtual Collector* BaseCollector() = 0;
    virtual void Clear() = 0;
    virtual void Clear(float seconds) = 0;  // game time
    virtual void Clear(blob::Node* instance) = 0;
    virtual blob::Node* Self() = 0;
    virtual blob::Node* EndPoint() = 0;
    virtual void ResetGeneration() = 0;
};

}  // namespace Hypercasual::Core
