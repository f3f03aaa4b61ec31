#pragma once
// Generates its finish object and ends an endless run on the same object.
#include "framework/EndlessGenerationManagerModifier.h"
#include "framework/ObjectGenerationManagerModifier.h"

namespace Hypercasual::Core {

class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    bool _stopEndlessGeneration = true;

    blob::Node* Generate() override {
        blob::Node* n = ObjectGenerationManagerModifier::Generate();
        if (_stopEndlessGeneration)
            if (auto* endless = GetComponent<EndlessGenerationManagerModifier>()) endless->SetEnabled(false);
        return n;
    }
};

}  // namespace Hypercasual::Core
