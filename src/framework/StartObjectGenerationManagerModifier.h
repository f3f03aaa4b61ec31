#pragma once
// Generates its object once, just before the first regular piece.
#include "framework/ObjectGenerationManagerModifier.h"

namespace Hypercasual::Core {

class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    bool _generateAutomatically = true;

protected:
    void OnCreate() override {
        ObjectGenerationManagerModifier::OnCreate();
        if (!_generateAutomatically || !generationManager) return;
        m_hook = generationManager->OnBeforeGenerateEvent().Add([this] {
            generationManager->OnBeforeGenerateEvent().Remove(m_hook);  // before generating: once only
            Generate();
        });
    }

private:
    blob::EventToken m_hook = 0;
};

}  // namespace Hypercasual::Core
