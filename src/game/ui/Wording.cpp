/*
 * Shows and hides a label purely through its scale, driven by one tween sequence that Display
 * rebuilds on each call.
 */
#include "game/ui/Wording.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace blob;

void Wording::OnCreate() {
    if (!m_Text) m_Text = GetComponentInChildren<blob::Text>(true);
    if (!m_LabelRect && m_Text) m_LabelRect = m_Text->GetComponent<RectTransform>();
    if (m_LabelRect) m_LabelRect->GetNode().SetLocalScale(Vector3(0));
}

std::string_view Wording::Text() const { return m_Text ? std::string_view(m_Text->GetText()) : std::string_view(); }
void Wording::SetText(std::string_view t) {
    if (m_Text) m_Text->SetText(t);
}
Color Wording::Color() const { return m_Text ? m_Text->GetColor() : blob::Color::White(); }
void Wording::SetColor(const blob::Color& c) {
    if (m_Text) m_Text->SetColor(c);
}

// Still false during the delay of Display, as the scale is 0 until growth begins.
bool Wording::IsShowing() const { return m_LabelRect && m_LabelRect->GetNode().LocalScale().x > 0; }

void Wording::Display(Ease _EaseIn, Ease _EaseOut, float _Delay, float _Duration) {
    if (!m_LabelRect) return;
    Node* label = m_LabelRect->NodePtr();
    // Without this the old sequence would go on writing the same scale as the new one.
    if (m_CurrentSequence.IsActive()) m_CurrentSequence.Kill(false);
    label->SetLocalScale(Vector3(0));
    // A delay of 1 and a duration of 1.5 give 0.5 s each to grow, hold and shrink, ending after
    // 2.5 s.
    const float third = _Duration / 3;
    m_CurrentSequence = Tweens::CreateSequence();
    m_CurrentSequence.AppendInterval(_Delay)
        .Append(Tweens::Scale(label, 1, third).SetEase(_EaseIn))
        .AppendInterval(third)
        .Append(Tweens::Scale(label, 0, third).SetEase(_EaseOut));
    m_CurrentSequence.SetTarget(label);
}
