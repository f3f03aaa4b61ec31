/*
 * Tops up the run every frame until its end point is far enough from the target. Each pass
 * generates one piece and measures again, since a new piece can change which node is the end
 * point. A frame without a manager or target does nothing.
 */
#include "framework/EndlessGenerationManagerModifier.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/TargetManager.h"

namespace Hypercasual::Core {

// At 0 the modifier generates nothing, because a gap is never below zero.
void EndlessGenerationManagerModifier::SetDistance(float v) { _distance = std::clamp(v, 0.0f, _MAX_REASONABLE_DISTANCE); }

void EndlessGenerationManagerModifier::Update() {
    TargetManager* targets = TargetManager::Instance();
    blob::Node* target = targets ? targets->Target() : nullptr;
    if (!generationManager || !target) return;
    auto gap = [&] { return glm::distance(generationManager->EndPoint()->Position(), target->Position()); };
    for (int i = 0; gap() < _distance; ++i) {
        const float before = gap();
        // The limit is tested before generating, so a frame makes at most 64 pieces. A null
        // instance also ends the loop; the next frame tries again, but the warning is logged once
        // per component.
        if (i == MAX_PIECES_PER_FRAME || !generationManager->Generate() || gap() == before) {
            if (!m_warnedStuck) blob::Log::Warn("endless generation: pieces do not move the end point; waiting");
            m_warnedStuck = true;
            return;
        }
    }
}

}  // namespace Hypercasual::Core
