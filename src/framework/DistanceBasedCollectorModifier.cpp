/*
 * Each frame removes pieces from the old end of a collector while they lie farther than _distance
 * from the target. It stops at the first one within range, so a distant piece behind a nearer,
 * older one stays for now.
 */
#include "framework/DistanceBasedCollectorModifier.h"

#include <algorithm>

#include "framework/TargetManager.h"

namespace Hypercasual::Core {

void DistanceBasedCollectorModifier::SetDistance(float v) { _distance = std::clamp(v, 0.0f, _MAX_REASONABLE_DISTANCE); }

void DistanceBasedCollectorModifier::OnCreate() {
    GenerationManagerModifier::OnCreate();
    if (!_collector) _collector = GetComponent<Collector>();
}

void DistanceBasedCollectorModifier::Update() {
    // The manager's collector is the fallback, looked up each frame until one is found.
    if (!_collector && generationManager) _collector = generationManager->BaseCollector();
    TargetManager* targets = TargetManager::Instance();
    blob::Node* target = targets ? targets->Target() : nullptr;
    if (!_collector || !target) return;
    // Each pass removes one piece, so this ends.
    while (blob::Node* first = _collector->FirstCollectedEntity()) {
        if (glm::distance(first->Position(), target->Position()) <= _distance) break;
        _collector->ClearFirst();
    }
}

}  // namespace Hypercasual::Core
