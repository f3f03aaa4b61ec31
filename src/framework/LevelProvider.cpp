/*
 * Turns a level number into a template through the adapter's selector, building whatever is still
 * absent on first use.
 */
#include "framework/LevelProvider.h"

#include "framework/LevelManager.h"

namespace Hypercasual::Core {

void LevelProvider::Initialize() {
    if (!selector) selector = std::make_shared<LevelSelectorAdapter>();
    Provider::Initialize();
}

const blob::Prefab* LevelProvider::Provide() {
    LevelManager* manager = LevelManager::Instance();
    return Provide(manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL);
}

const blob::Prefab* LevelProvider::Provide(std::int32_t level) {
    if (!selector || !selector->Selector) Initialize();
    return selector->Selector->Select(level);
}

// Numbers already in `map` keep their template, so this must come before their first Provide.
void LevelProvider::AddEditorLevel(const blob::Prefab* template_) { specialLevels.push_back({template_, 1, 1}); }

}  // namespace Hypercasual::Core
