#pragma once
// Keeps generating while the run ends closer than `_distance` to the scene's target.
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class EndlessGenerationManagerModifier : public GenerationManagerModifier {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000;
    // Pieces that do not move the end point forward would loop for ever; stop at this many.
    static constexpr int MAX_PIECES_PER_FRAME = 64;

    float Distance() const { return _distance; }
    void SetDistance(float v);

protected:
    void Update() override;

private:
    float _distance = 100;
    bool m_warnedStuck = false;
};

}  // namespace Hypercasual::Core
