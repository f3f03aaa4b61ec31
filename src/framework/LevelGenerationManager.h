#pragma once
// Turns level numbers into level content: its provider says which template, its
// generator builds it joined to the previous level. The first manager becomes the
// instance and survives scene loads; a later one destroys its own object.
//
// A hand-made level under test (`EditorLevel`, a scene object made from
// `EditorLevelTemplate`) with an active child becomes the content of every level.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "framework/IGenerationManager.h"
#include "framework/LevelGenerator.h"
#include "framework/LevelProvider.h"

namespace Hypercasual::Core {

class LevelGenerationManager : public blob::EmbeddedSingleton<LevelGenerationManager>, public IGenerationManager {
public:
    LevelProvider* provider = nullptr;    // replaceable; a new one must be initialised first
    LevelGenerator* generator = nullptr;  // found among the children on creation
    blob::Event<> OnBeforeGenerate;
    blob::Event<blob::Node*> OnGenerate;
    blob::Node* EditorLevel = nullptr;
    const blob::Prefab* EditorLevelTemplate = nullptr;

    const blob::Prefab* GetTemplate();
    const blob::Prefab* GetTemplate(std::int32_t level);
    // The current level's content.
    blob::Node* Generate() override;
    blob::Node* GenerateLevel(std::int32_t level);
    void Generate(int quantity) override;
    blob::Node* Generate(const blob::Prefab* template_) override;

    std::optional<std::vector<blob::Node*>> GetLevels(std::int32_t level) { return generator->GetLevels(level); }
    std::optional<std::vector<blob::Node*>> GetLevels() { return generator->GetLevels(); }
    blob::Node* GetLevel(std::int32_t level) { return generator->GetLevel(level); }
    blob::Node* GetLevel() { return generator->GetLevel(); }
    template <class T> T* GetLevel(std::int32_t level) { return generator->GetLevel<T>(level); }
    template <class T> T* GetLevel() { return generator->GetLevel<T>(); }

    void Clear() override { generator->Clear(); }
    void Clear(float seconds) override;
    void Clear(blob::Node* instance) override { generator->Clear(instance); }
    void Clear(std::int32_t level) { generator->Clear(level); }
    void Clear(float seconds, std::int32_t level);
    bool ClearFirst(std::int32_t level) { return generator->ClearFirst(level); }
    bool ClearFirst() { return generator->ClearFirst(); }
    void ClearFirst(float seconds);
    void ClearFirst(float seconds, std::int32_t level);

    blob::Event<>& OnBeforeGenerateEvent() override { return OnBeforeGenerate; }
    Collector* BaseCollector() override { return generator->BaseCollector(); }
    blob::Node* Self() override { return NodePtr(); }
    // The anchor of the last instance, or the manager's own when there is none.
    blob::Node* EndPoint() override;
    // Offered by the contract; levels never reset (logged).
    void ResetGeneration() override;

protected:
    void OnCreate() override;

private:
    void Later(float seconds, std::function<void()> action);
};

}  // namespace Hypercasual::Core
