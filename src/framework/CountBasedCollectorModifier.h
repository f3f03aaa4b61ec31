#pragma once
// Destroys the oldest pieces while more than `_maxCount` are alive.
#include "framework/Collector.h"
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class CountBasedCollectorModifier : public GenerationManagerModifier {
public:
    int _maxCount = 30;
    Collector* _collector = nullptr;  // the one on this object, else the manager's

protected:
    void OnCreate() override {
        GenerationManagerModifier::OnCreate();
        if (!_collector) _collector = GetComponent<Collector>();
    }
    void Update() override {
        if (!_collector && generationManager) _collector = generationManager->BaseCollector();
        if (!_collector) return;
        while (_collector->Count() > static_cast<std::size_t>(std::max(_maxCount, 0))) _collector->ClearFirst();
    }
};

}  // namespace Hypercasual::Core
