#pragma once
// Provides the template of a level number from `levels`, or from `specialLevels` at the
// numbers where one applies. Choices are remembered for the provider's lifetime.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/LevelSelectorAdapter.h"
#include "framework/Provider.h"
#include "framework/SpecialPiece.h"

namespace Hypercasual::Core {

class LevelProvider : public Provider {
public:
    std::shared_ptr<LevelSelectorAdapter> selector;  // made on Initialize when not configured
    std::vector<const blob::Prefab*> levels;
    std::vector<SpecialPiece> specialLevels;
    std::unordered_map<const blob::Prefab*, std::int32_t> occurrency;  // template -> last level chosen for
    std::map<std::int32_t, const blob::Prefab*> map;                   // level -> template

    void Initialize() override;
    // For the current level number of LevelManager (1 without one).
    const blob::Prefab* Provide() override;
    const blob::Prefab* Provide(std::int32_t level);
    // Makes `template_` the content of every level (a hand-made level under test).
    void AddEditorLevel(const blob::Prefab* template_);

protected:
    ISelector* GetSelector() override { return selector.get(); }
};

}  // namespace Hypercasual::Core
