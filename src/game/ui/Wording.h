#pragma once
// A label that pops in and out: after a delay it grows to full size, holds, and shrinks
// away, each in a third of the duration. It starts hidden (scale 0); a new Display cuts
// the running one short.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace blob { class RectTransform; class Text; }

class Wording : public blob::Component {
public:
    blob::RectTransform* m_LabelRect = nullptr;
    blob::Text* m_Text = nullptr;

    std::string_view Text() const;
    void SetText(std::string_view t);
    blob::Color Color() const;
    void SetColor(const blob::Color& c);

    void Display(blob::Ease _EaseIn, blob::Ease _EaseOut, float _Delay, float _Duration);
    bool IsShowing() const;

protected:
    void OnCreate() override;

private:
    blob::Sequence m_CurrentSequence;
};
