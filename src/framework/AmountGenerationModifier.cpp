/*
 * Ties the generation manager to this component's life cycle and to two level events. OnEnable
 * keeps a token for each handler and OnDisable hands both back, so the two must stay paired. The
 * init handler reads shouldGenerateOnInit when the event fires, so a value that Start sets after
 * subscribing still counts.
 */
#include "framework/AmountGenerationModifier.h"

#include "framework/GenerationManager.h"
#include "framework/LevelInfo.h"
#include "framework/LevelManager.h"

namespace Hypercasual::Core {

void AmountGenerationModifier::Start() {
    if (!GetComponentInParent<LevelInfo>()) shouldGenerateOnInit = true;
    Generate();
}

void AmountGenerationModifier::Generate() {
    if (!generationManager) return;
    generationManager->Generate(NumberOfTemplates);
    if (!GenerateFinish) return;
    // The finish piece needs the concrete GenerationManager; for a manager of another type the
    // cast gives null and the step is skipped.
    if (auto* general = dynamic_cast<GenerationManager*>(generationManager)) general->GenerateFinish();
}

void AmountGenerationModifier::OnEnable() {
    LevelManager* m = LevelManager::Instance();
    if (!m) return;
    m_init = m->OnLevelInit.Add([this] {
        if (shouldGenerateOnInit) Generate();
    });
    m_complete = m->OnLevelComplete.Add([this] { OnLevelComplete(); });
}

void AmountGenerationModifier::OnDisable() {
    if (LevelManager* m = LevelManager::Instance()) {
        m->OnLevelInit.Remove(m_init);
        m->OnLevelComplete.Remove(m_complete);
    }
    m_init = m_complete = 0;
}

void AmountGenerationModifier::OnLevelComplete() {
    if (!generationManager) return;
    generationManager->Clear();
    generationManager->ResetGeneration();
}

void AmountGenerationModifier::OnDestroy() {
    if (generationManager) generationManager->Clear();
}

}  // namespace Hypercasual::Core
