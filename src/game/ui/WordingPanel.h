#pragma once
// The wordings over the field: after each merge combo a "COMBO X<n>" title and a random
// praise word of the combo's entry, in its colour. Opened by the combo manager when it
// starts; it listens to the combo manager from its set-up on.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Panel.h"
#include "game/blobs/ComboData.h"

class ComboManager;
class Wording;

class WordingPanel : public blob::Panel {
public:
    Wording* m_WordingCombo = nullptr;
    Wording* m_Wording = nullptr;
    ComboData m_ComboData;

    // The panel with its two labels, as the last child of `canvasRoot`.
    static WordingPanel* Create(blob::Node* canvasRoot);

    void OnComboTriggered(std::int32_t _ComboValue);

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    blob::Weak<ComboManager> comboManager;
    blob::EventToken comboToken = 0;
};
