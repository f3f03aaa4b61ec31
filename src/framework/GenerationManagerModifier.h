#pragma once
// Base of the small components that extend a generation manager on the same object.
#include "engine/core/Component.h"
#include "framework/IGenerationManager.h"

namespace Hypercasual::Core {

class GenerationManagerModifier : public blob::Component {
public:
    IGenerationManager* generationManager = nullptr;

protected:
    void OnCreate() override {
        if (!generationManager) generationManager = GetComponent<IGenerationManager>();
    }
};

}  // namespace Hypercasual::Core
