#pragma once
// Instantiates level templates, joins each to the one before and records the instances
// of every level number. Instances destroyed elsewhere drop out of the records.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/Generator.h"
#include "framework/LevelPositioner.h"

namespace Hypercasual::Core {

class LevelGenerator : public Generator {
public:
    // For the current level number of LevelManager.
    blob::Node* Generate(const blob::Prefab* template_) override;
    blob::Node* Generate(const blob::Prefab* template_, std::int32_t level);

    // The instances generated for a level, or none when it was never generated.
    std::optional<std::vector<blob::Node*>> GetLevels(std::int32_t level);
    std::optional<std::vector<blob::Node*>> GetLevels();
    blob::Node* GetLevel(std::int32_t level);  // the first instance, or null
    blob::Node* GetLevel();
    template <class T> T* GetLevel(std::int32_t level) {
        blob::Node* n = GetLevel(level);
        return n ? n->GetComponent<T>() : nullptr;
    }
    template <class T> T* GetLevel() {
        blob::Node* n = GetLevel();
        return n ? n->GetComponent<T>() : nullptr;
    }

    // Destroys every recorded instance of every level.
    void Clear() override;
    void Clear(std::int32_t level);
    // Destroys one instance held by the collector (and forgets it for its level).
    void Clear(blob::Node* instance) override;
    bool ClearFirst(std::int32_t level);
    bool ClearFirst();
    // Levels are never re-positioned from scratch; logged and ignored.
    void ResetPosition() override;

    void Initialize() override;
    const std::optional<DoublePointInterval>& LastGeneratedEntity() const { return lastGeneratedEntity; }

protected:
    IPositioner* GetPositioner() override { return positioner.get(); }

private:
    std::vector<blob::Weak<blob::Node>>* Live(std::int32_t level);
    void DestroyInstance(blob::Node* instance);

    std::unique_ptr<LevelPositioner> positioner;
    std::unordered_map<std::int32_t, std::vector<blob::Weak<blob::Node>>> level_generatedEntity_relations{4};
    std::optional<DoublePointInterval> lastGeneratedEntity;
};

}  // namespace Hypercasual::Core
