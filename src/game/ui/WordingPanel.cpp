/*
 * Builds two labels on a full-size panel and plays them whenever the combo manager reports a
 * chain. Create assembles the nodes, OnInit loads the combo table and subscribes, and
 * OnComboTriggered picks the texts and colours and hands the timing to the Wording components.
 */
#include "game/ui/WordingPanel.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/blobs/ComboManager.h"
#include "game/ui/Wording.h"

using namespace blob;

namespace {

// The Wording sits on the holder but scales the text's own rect, so the pop leaves the holder's
// placement alone. The holder is 1.4 times the font size high: 168 for size 120.
Wording* MakeWording(Node* parent, const char* name, float y, float fontSize) {
    RectTransform* holder = UiFactory::CreateRect(parent, name);
    holder->Place({0.5f, 0.5f}, {0, y}, {1000, fontSize * 1.4f});
    Text* text = UiFactory::CreateText(holder->NodePtr(), "Label", "", fontSize);
    UiFactory::Rect(text->NodePtr())->Stretch();
    text->SetAlignment(TextAlign::Center);
    text->SetVerticalAlignment(TextVerticalAlign::Middle);
    text->SetOutlineWidth(6);
    text->SetOutlineColor({0.1f, 0.05f, 0.2f, 0.8f});
    auto* w = holder->GetNode().AddComponent<Wording>();
    w->m_Text = text;
    w->m_LabelRect = UiFactory::Rect(text->NodePtr());
    return w;
}

}  // namespace

WordingPanel* WordingPanel::Create(Node* canvasRoot) {
    Scene& scene = canvasRoot->GetScene();
    Scene::BuildScope build(scene);
    RectTransform* root = UiFactory::CreateRect(canvasRoot, "WordingPanel");
    root->Stretch();
    auto* panel = root->GetNode().AddComponent<WordingPanel>();
    panel->SetAnimation(PanelAnimation::None);
    // Above the middle of the field, clear of the launcher.
    panel->m_WordingCombo = MakeWording(root->NodePtr(), "WordingCombo", 420, 120);
    panel->m_Wording = MakeWording(root->NodePtr(), "Wording", 270, 88);
    return panel;
}

void WordingPanel::OnInit() {
    // A table that is already filled is kept; only an empty one is loaded.
    if (m_ComboData.m_Combos.empty()) m_ComboData = ComboData::Load(ComboData::DefaultPath());
    ComboManager* combos = ComboManager::Instance();
    if (!combos) return;
    // Held weakly, so OnDestroy unsubscribes from this same manager only if it still exists.
    comboManager = combos;
    comboToken = combos->OnComboTriggered.Add([this](std::int32_t c) { OnComboTriggered(c); });
}

void WordingPanel::OnDestroy() {
    if (ComboManager* combos = comboManager.Get(); combos && comboToken) combos->OnComboTriggered.Remove(comboToken);
    comboToken = 0;
}

void WordingPanel::OnComboTriggered(std::int32_t _ComboValue) {
    if (m_ComboData.m_Combos.empty() || !m_WordingCombo || !m_Wording) return;
    // Signed, so the index below also works for chains under 2. With 4 entries, chain 2 gives 0,
    // chain 5 gives 3, chain 6 wraps to 0 and chain 1 gives 3.
    const auto n = static_cast<std::int32_t>(m_ComboData.m_Combos.size());
    const Combo& combo = m_ComboData.ForChain(_ComboValue);
    // The title colour cycles through the table; the praise stops at its last entry.
    const Combo& titleColour = m_ComboData.m_Combos[static_cast<std::size_t>(((_ComboValue - 2) % n + n) % n)];
    m_WordingCombo->SetText("COMBO X" + std::to_string(_ComboValue));
    m_WordingCombo->SetColor(titleColour.m_Color);
    m_WordingCombo->Display(Ease::OutCubic, Ease::OutCubic, 0, 2);
    // The entry needs at least one word, since the pick is used as an index straight away.
    const auto pick = Random::Shared().Range(0, static_cast<int>(combo.m_Wording.size()));
    m_Wording->SetText(combo.m_Wording[static_cast<std::size_t>(pick)]);
    m_Wording->SetColor(combo.m_Color);
    m_Wording->Display(Ease::InCubic, Ease::InCubic, 1, 1.5f);
}
