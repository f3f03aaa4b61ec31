/*
 * Fills the mid-term screen and holds back its continue button for a moment. Init finds the bar's
 * parent and has to run before OnOpen, or the percentage changes while the bar keeps its size.
 * OnOpen resets the button and pictures, then starts the routine that makes CanClose true.
 */
#include "game/ui/UIMidTermProgression.h"

#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelController.h"

using namespace blob;

namespace {
constexpr int FIRST_PICTURED_STAGE = 4;
constexpr float SHOWN_PROGRESS = 0.25f;
}  // namespace

bool UIMidTermProgression::CanClose() const { return m_continueButton && m_continueButton->ActiveSelf(); }

void UIMidTermProgression::Init() {
    if (!m_progressBarImage) return;
    if (Node* parent = m_progressBarImage->GetNode().Parent()) m_parentProgessBar = parent->GetComponent<RectTransform>();
}

void UIMidTermProgression::OnOpen() {
    if (m_continueButton) m_continueButton->SetActive(false);
    for (Node* picture : m_obstaclesObject)
        if (picture) picture->SetActive(false);
    const LevelController* levels = LevelController::Instance();
    // Stage 4 gives index 0 and stage 6 gives 2. Other stages, or no level controller (-4), fall
    // outside the array and show no picture.
    const int index = (levels ? levels->CurrentStage() : 0) - FIRST_PICTURED_STAGE;
    if (index >= 0 && index < int(m_obstaclesObject.size()) && m_obstaclesObject[std::size_t(index)])
        m_obstaclesObject[std::size_t(index)]->SetActive(true);
    UpdateProgression(SHOWN_PROGRESS);
    StartRoutine(AnimateUI(ANIMATION_DELAY));
}

void UIMidTermProgression::UpdateProgression(float value) {
    // "0%": the fraction times 100, rounded to a whole number.
    if (m_percentText) m_percentText->SetText(std::to_string(int(std::lround(value * 100))) + "%");
    if (!m_progressBarImage || !m_parentProgessBar) return;
    const UiFrame parent = m_parentProgessBar->CanvasFrame();
    const float width = parent.Size().x;
    const Vector2 delta = m_progressBarImage->SizeDelta();
    // For a bar stretched across its parent the size delta is the difference from the parent's
    // width: 400 at 0.25 gives -300, leaving 100 visible.
    m_progressBarImage->SetSizeDelta({width * value - width, delta.y});
}

Routine UIMidTermProgression::AnimateUI(float delay) {
    co_await WaitSeconds(delay);
    if (m_continueButton) m_continueButton->SetActive(true);
}
