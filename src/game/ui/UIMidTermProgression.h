#pragma once
// The content of the mid-term screen between early stages: a picture of what the next
// stage brings (stages 4, 5 and 6), how far the player is, and a continue button shown
// after a short pause. The panel may close only once that button shows.
#include <array>

#include "engine/core/Component.h"

namespace blob {
class RectTransform;
class Text;
}  // namespace blob

class UIMidTermProgression : public blob::Component {
public:
    std::array<blob::Node*, 3> m_obstaclesObject{};
    blob::Node* m_continueButton = nullptr;
    float m_delayAnimation = 1.5f;
    blob::Text* m_percentText = nullptr;
    blob::RectTransform* m_parentProgessBar = nullptr;
    blob::RectTransform* m_progressBarImage = nullptr;

    static constexpr float ANIMATION_DELAY = 1.5f;  // seconds before the button shows

    bool CanClose() const;
    void Init();
    void OnOpen();
    void UpdateProgression(float value);
    blob::Routine AnimateUI(float delay);
};
