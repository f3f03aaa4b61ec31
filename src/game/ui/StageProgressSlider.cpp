/*
 * Draws a progress fraction as a row of images whose alpha tells lit from unlit. Initialize must
 * run first to build the segments; SetFill then stores the fraction and repaints them through
 * LitCount and SetIndicatorAlpha. Before that the list is empty and repainting does nothing.
 */
#include "game/ui/StageProgressSlider.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace blob;

namespace {
constexpr float SEGMENT_GAP = 6;  // canvas units between segments
}

void StageProgressSlider::SetFill(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
    CorrectFilling();
}

int StageProgressSlider::LitCount() const {
    // The default fill of 0.75 with ten segments gives 7.6, so seven light. The upper clamp
    // matters for long rows: a full bar of 100 segments would otherwise count 101.
    return std::clamp(static_cast<int>((fill + 0.01f) * float(indicators.size())), 0, int(indicators.size()));
}

void StageProgressSlider::CorrectFilling() {
    const int lit = LitCount();
    for (int i = 0; i < int(indicators.size()); ++i) SetIndicatorAlpha(i, i < lit ? indicatorAlhpaMax : indicatorAlhpaMin);
}

void StageProgressSlider::SetIndicatorAlpha(int index, int alpha) {
    if (index < 0 || index >= int(indicators.size()) || !indicators[std::size_t(index)]) return;
    indicators[std::size_t(index)]->SetAlpha(float(alpha) / 255.0f);
}

void StageProgressSlider::Initialize() {
    if (!indicatorsContainer || !indicatorTemplate) return;
    Node& container = indicatorsContainer->GetNode();
    Scene& scene = GetScene();
    // Walks backwards because each immediate removal shortens the child list; going forwards would
    // skip children.
    for (std::size_t i = container.ChildCount(); i-- > 0;) scene.DestroyImmediate(container.GetChild(i));
    indicators.clear();
    for (int i = 0; i < SEGMENTS; ++i) {
        Image* segment = UiFactory::CreateImage(&container, "Segment " + std::to_string(i + 1));
        segment->SetSprite(indicatorTemplate->GetSprite());
        segment->SetType(indicatorTemplate->Type());
        segment->SetBorderScale(indicatorTemplate->BorderScale());
        segment->SetColor(indicatorTemplate->GetColor());
        segment->SetRaycastTarget(false);
        RectTransform* r = UiFactory::Rect(segment->NodePtr());
        // Anchors are fractions of the container, so the row follows its width: segment index 3
        // spans 0.3 to 0.4. The negative size delta then narrows it by the gap.
        r->SetAnchors({float(i) / SEGMENTS, 0}, {float(i + 1) / SEGMENTS, 1});
        r->SetSizeDelta({-SEGMENT_GAP, 0});
        indicators.push_back(segment);
    }
    // Segments start unlit whatever fill holds; SetFill or CorrectFilling lights them.
    for (int i = 0; i < SEGMENTS; ++i) SetIndicatorAlpha(i, indicatorAlhpaMin);
}
