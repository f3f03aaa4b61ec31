#pragma once
// Moves the score display to the bottom edge in the new-levels variant, whose stage goals
// take the top of the screen. Otherwise the authored layout stays.
#include "engine/core/Component.h"

namespace blob {
class RectTransform;
}

class ScorePositionAlterator : public blob::Component {
public:
    blob::RectTransform* m_Rect = nullptr;  // the score display's rectangle, set in the scene

protected:
    void OnEnable() override;
};
