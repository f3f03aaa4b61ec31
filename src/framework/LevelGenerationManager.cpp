/*
 * Connects level templates to the generator that builds and files them, raising an event before
 * and after each build. Unlike a lazily initialised manager, it prepares provider and generator on
 * creation. Delayed clears run as routines on this component and call the immediate versions when
 * their time comes.
 */
#include "framework/LevelGenerationManager.h"

#include "engine/core/Log.h"
#include "framework/RoutineProcessorsCollection.h"

namespace Hypercasual::Core {

void LevelGenerationManager::OnCreate() {
    // Such a copy keeps whatever provider and generator it was given, possibly null, so it must
    // not be used to generate.
    if (Instance() != this) return;  // a later copy: its object is on the way out
    if (!generator) generator = GetComponentInChildren<LevelGenerator>(true);
    if (!generator) generator = GetNode().AddComponent<LevelGenerator>();
    if (!provider) provider = GetComponentInChildren<LevelProvider>(true);
    if (!provider) provider = GetNode().AddComponent<LevelProvider>();

    if (EditorLevel && EditorLevelTemplate) {
        bool anyActive = false;
        for (std::size_t i = 0; i < EditorLevel->ChildCount(); ++i)
            anyActive = anyActive || EditorLevel->GetChild(i)->ActiveInHierarchy();
        if (anyActive) {
            // Has to happen before the provider is initialised below. The scene object is then
            // hidden, so that only generated copies of the level show.
            provider->AddEditorLevel(EditorLevelTemplate);
            EditorLevel->SetActive(false);
        }
    } else if (EditorLevel) {
        blob::Log::Warn("LevelGenerationManager: EditorLevel has no EditorLevelTemplate; ignored");
    }
    provider->Initialize();
    generator->Initialize();
}

const blob::Prefab* LevelGenerationManager::GetTemplate() { return provider->Provide(); }
const blob::Prefab* LevelGenerationManager::GetTemplate(std::int32_t level) { return provider->Provide(level); }

blob::Node* LevelGenerationManager::Generate() {
    OnBeforeGenerate.Raise();
    // The generator files the instance under the current level by itself. Nothing here advances
    // the level, so Generate(3) asks for the current level's content three times.
    blob::Node* instance = generator->Generate(provider->Provide());
    OnGenerate.Raise(instance);
    return instance;
}

blob::Node* LevelGenerationManager::GenerateLevel(std::int32_t level) {
    OnBeforeGenerate.Raise();
    // The number is passed twice so that the template and the generator's record refer to the same
    // level, whatever the current one is.
    blob::Node* instance = generator->Generate(provider->Provide(level), level);
    OnGenerate.Raise(instance);
    return instance;
}

void LevelGenerationManager::Generate(int quantity) {
    for (int i = 0; i < quantity; ++i) Generate();
}

blob::Node* LevelGenerationManager::Generate(const blob::Prefab* template_) {
    OnBeforeGenerate.Raise();
    blob::Node* instance = generator->Generate(template_);
    OnGenerate.Raise(instance);
    return instance;
}

void LevelGenerationManager::Later(float seconds, std::function<void()> action) {
    StartRoutine(RoutineProcessorsCollection::InvokeAfter(seconds, std::move(action)));
}

// The argument type picks the overload: Clear(2.0f) waits two seconds and clears everything, while
// Clear(2) clears level 2 immediately. ClearFirst follows the same pattern.
void LevelGenerationManager::Clear(float seconds) { Later(seconds, [this] { Clear(); }); }
void LevelGenerationManager::Clear(float seconds, std::int32_t level) { Later(seconds, [this, level] { Clear(level); }); }
// The level is looked up when the delay ends, not when this is called; the overload below fixes it
// at the call.
void LevelGenerationManager::ClearFirst(float seconds) { Later(seconds, [this] { ClearFirst(); }); }
void LevelGenerationManager::ClearFirst(float seconds, std::int32_t level) {
    Later(seconds, [this, level] { ClearFirst(level); });
}

blob::Node* LevelGenerationManager::EndPoint() {
    blob::Node* last = generator->BaseCollector()->LastCollectedEntity();
    return last ? last : NodePtr();
}

void LevelGenerationManager::ResetGeneration() {
    provider->ResetState();
    // For levels this only logs a warning, so the next one still joins the last.
    generator->ResetPosition();
}

}  // namespace Hypercasual::Core
