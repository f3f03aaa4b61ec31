/*
 * Feeds the level manager's progress to whichever of two sliders progressSliderType selects, and
 * finds where that slider lies on screen. While the panel is enabled, two subscriptions call
 * FillFromLevelManager, which pushes the value through SetFill. The position goes the other way:
 * ActiveBar picks the slider, BarScreenRect maps its rectangle through the canvas, and BarStart
 * and BarEnd reduce that to edge midpoints.
 */
#include "game/ui/LevelProgressPanel.h"

#include "engine/app/App.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/LevelManager.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/StageProgressSlider.h"

using Hypercasual::Core::LevelManager;
using namespace blob;

// Leaves only the chosen slider's node active. A type outside the enum's two values returns early,
// so both nodes keep the state they were built with.
void LevelProgressPanel::OnCreate() {
    Panel::OnCreate();
    const bool fillType = progressSliderType == ProgressSliderType::Fill;
    const bool stageType = progressSliderType == ProgressSliderType::Stage;
    if (!fillType && !stageType) return;
    if (fillProgressSlider) fillProgressSlider->GetNode().SetActive(fillType);
    if (stageProgressSlider) stageProgressSlider->GetNode().SetActive(stageType);
}

void LevelProgressPanel::OnEnable() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    // Changes made while the panel was disabled did not reach it, so the current value is pulled
    // once before listening.
    FillFromLevelManager();
    progressChange = levels->OnProgressChange().Add([this] { FillFromLevelManager(); });
    levelChange = levels->OnLevelChange().Add([this] { FillFromLevelManager(); });
}

void LevelProgressPanel::OnDisable() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OnProgressChange().Remove(progressChange);
        levels->OnLevelChange().Remove(levelChange);
    }
    // Cleared even when the level manager is already gone, so no stale token survives into the
    // next enable.
    progressChange = levelChange = 0;
}

void LevelProgressPanel::FillFromLevelManager() {
    if (const LevelManager* levels = LevelManager::Instance()) SetFill(levels->Progress());
}

float LevelProgressPanel::Fill() const {
    if (progressSliderType == ProgressSliderType::Fill) return fillProgressSlider ? fillProgressSlider->Fill() : 0;
    if (progressSliderType == ProgressSliderType::Stage) return stageProgressSlider ? stageProgressSlider->Fill() : 0;
    return 0;
}

void LevelProgressPanel::SetFill(float value) {
    if (progressSliderType == ProgressSliderType::Fill && fillProgressSlider) fillProgressSlider->SetFill(value);
    else if (progressSliderType == ProgressSliderType::Stage && stageProgressSlider) stageProgressSlider->SetFill(value);
}

void LevelProgressPanel::OnNextLevelClick() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !App::Exists() || !App::Get().IsDevBuild()) return;
    // The level number moves first, so that the restart runs with the new one.
    levels->GoToNextLevelImmediate();
    levels->RestartLevel();
}

void LevelProgressPanel::OnPreviousLevelClick() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !App::Exists() || !App::Get().IsDevBuild()) return;
    levels->GoToPreviousLevelImmediate();
    levels->RestartLevel();
}

// ---------------------------------------------------------------- where the bar is

RectTransform* LevelProgressPanel::ActiveBar() const {
    Component* bar = nullptr;
    if (progressSliderType == ProgressSliderType::Fill) bar = fillProgressSlider;
    else if (progressSliderType == ProgressSliderType::Stage) bar = stageProgressSlider;
    return bar ? bar->GetComponent<RectTransform>() : nullptr;
}

bool LevelProgressPanel::BarScreenRect(Vector2& min, Vector2& max) const {
    const RectTransform* bar = ActiveBar();
    const Canvas* canvas = bar ? bar->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return false;
    const UiFrame frame = bar->CanvasFrame();
    min = canvas->CanvasToScreen(frame.CanvasMin());
    max = canvas->CanvasToScreen(frame.CanvasMax());
    return true;
}

Vector2 LevelProgressPanel::BarStart() const {
    // BarScreenRect writes nothing on failure, so these zeros become the result when there is no
    // bar or canvas. With corners (100, 900) and (500, 940) the start is (100, 920) and BarEnd
    // gives (500, 920).
    Vector2 min{0, 0}, max{0, 0};
    BarScreenRect(min, max);
    return {min.x, (min.y + max.y) * 0.5f};
}

Vector2 LevelProgressPanel::BarEnd() const {
    Vector2 min{0, 0}, max{0, 0};
    BarScreenRect(min, max);
    return {max.x, (min.y + max.y) * 0.5f};
}
