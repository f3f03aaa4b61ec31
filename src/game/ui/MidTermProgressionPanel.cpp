/*
 * Forwards the panel's init and open events to the progression view, and lets that view decide
 * when the panel may close.
 */
#include "game/ui/MidTermProgressionPanel.h"

#include "engine/ui/PanelManager.h"
#include "game/ui/UIMidTermProgression.h"

void MidTermProgressionPanel::OnInit() {
    if (m_uiMidTermProgression) m_uiMidTermProgression->Init();
}

void MidTermProgressionPanel::OnOpen() {
    if (m_uiMidTermProgression) m_uiMidTermProgression->OnOpen();
}

void MidTermProgressionPanel::ClosePanel() {
    // A click before the view allows closing is simply ignored.
    if (m_uiMidTermProgression && m_uiMidTermProgression->CanClose()) blob::PanelManager::Instance()->Close(this);
}
