#pragma once
// Clears everything the manager generated when this component goes.
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class DestructionGenerationManagerModifier : public GenerationManagerModifier {
public:
    bool _clear = true;

protected:
    void OnDestroy() override {
        if (_clear && generationManager) generationManager->Clear();
    }
};

}  // namespace Hypercasual::Core
