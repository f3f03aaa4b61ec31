#pragma once
// Fills the run on its first frame (NumberOfTemplates pieces, then the finish piece) and,
// outside a level instance, again at every level init; clears it when a level completes
// and when destroyed.
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class AmountGenerationModifier : public GenerationManagerModifier {
public:
    int NumberOfTemplates = 1;
    bool GenerateFinish = true;
    bool shouldGenerateOnInit = false;

    void Generate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLevelComplete();

    blob::EventToken m_init = 0, m_complete = 0;
};

}  // namespace Hypercasual::Core
