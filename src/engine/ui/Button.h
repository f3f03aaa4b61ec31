#pragma once
// Raises `onClick` when pressed and released over it while interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace blob {

class Button : public Selectable {
public:
    Event<> onClick;
    Event<>& OnClick() { return onClick; }
    // As a release over the button would (tests, keyboard).
    void Click();

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace blob
