#pragma once
// The general combination: a provider of pieces and a DefaultGenerator, initialised
// lazily by the first generation. Modifiers beside it fill, extend and trim the run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/DefaultGenerator.h"
#include "framework/IGenerationManager.h"
#include "framework/Provider.h"

namespace Hypercasual::Core {

class GenerationManager : public blob::Component, public IGenerationManager {
public:
    Provider* provider = nullptr;           // found on this object or below when not set
    DefaultGenerator* generator = nullptr;  // likewise
    bool isInitialized = false;
    const blob::Prefab* _finishTemplate = nullptr;
    blob::Event<> OnBeforeGenerate;
    blob::Event<blob::Node*> OnGenerate;

    blob::Node* Generate() override;
    void Generate(int quantity) override;
    blob::Node* Generate(const blob::Prefab* template_) override;
    blob::Node* GenerateFinish();
    void ResetGeneration() override;

    const std::vector<blob::Node*>& GetGeneratedObjects() { return BaseCollector()->Collection(); }
    void ClearFirst() { BaseCollector()->ClearFirst(); }
    void ClearLast() { BaseCollector()->ClearLast(); }
    blob::Node* Root() const { return generator ? generator->Root() : nullptr; }

    blob::Event<>& OnBeforeGenerateEvent() override { return OnBeforeGenerate; }
    Collector* BaseCollector() override { return generator->BaseCollector(); }
    void Clear() override { generator->Clear(); }
    void Clear(float seconds) override;
    void Clear(blob::Node* instance) override { generator->Clear(instance); }
    blob::Node* Self() override { return NodePtr(); }
    blob::Node* EndPoint() override { return generator->EndPoint(); }

protected:
    void OnCreate() override;

private:
    void InitializeOnce();
};

}  // namespace Hypercasual::Core
