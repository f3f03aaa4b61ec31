/*
 * Runs a generation as a fixed sequence: announce it, get a template, build it, then report the
 * instance. The first announcement also initialises the provider and generator, through a handler
 * added on creation. Without a provider the generator is handed null, while an explicit template
 * still works.
 */
#include "framework/GenerationManager.h"

#include "engine/core/Log.h"
#include "framework/RoutineProcessorsCollection.h"

namespace Hypercasual::Core {

void GenerationManager::OnCreate() {
    if (!provider) provider = GetComponentInChildren<Provider>(true);
    if (!generator) generator = GetComponentInChildren<DefaultGenerator>(true);
    if (!generator) generator = GetNode().AddComponent<DefaultGenerator>();
    // Hooking the event lets providers and generators be replaced until the first generation.
    OnBeforeGenerate.Add([this] { InitializeOnce(); });
}

void GenerationManager::InitializeOnce() {
    if (isInitialized) return;
    // Set first, so a missing provider is logged once and not on every generation.
    isInitialized = true;
    if (provider) provider->Initialize();
    else blob::Log::Error("GenerationManager '{}' has no provider; it generates nothing", GetNode().Name());
    generator->Initialize();
}

blob::Node* GenerationManager::Generate() {
    // Must come before Provide(), since the first raise initialises the provider.
    OnBeforeGenerate.Raise();
    blob::Node* instance = generator->Generate(provider ? provider->Provide() : nullptr);
    // Raised for a failed generation too, so handlers must accept null.
    OnGenerate.Raise(instance);
    return instance;
}

void GenerationManager::Generate(int quantity) {
    for (int i = 0; i < quantity; ++i) Generate();
}

blob::Node* GenerationManager::Generate(const blob::Prefab* template_) {
    OnBeforeGenerate.Raise();
    blob::Node* instance = generator->Generate(template_);
    OnGenerate.Raise(instance);
    return instance;
}

// A run without a finish piece simply has none.
blob::Node* GenerationManager::GenerateFinish() { return _finishTemplate ? Generate(_finishTemplate) : nullptr; }

void GenerationManager::ResetGeneration() {
    if (provider) provider->ResetState();
    generator->ResetPosition();
}

void GenerationManager::Clear(float seconds) {
    // Clears what the generator holds when the delay ends, including pieces made while waiting.
    StartRoutine(RoutineProcessorsCollection::InvokeAfter(seconds, [this] { Clear(); }));
}

}  // namespace Hypercasual::Core
