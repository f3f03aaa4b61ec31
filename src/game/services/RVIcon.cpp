/*
 * Shows one image and hides the other, skipping an unset one.
 */
#include "game/services/RVIcon.h"

#include "engine/ui/Image.h"

void RVIcon::SetInteractable(bool b) {
    if (m_RVIconImg) m_RVIconImg->GetNode().SetActive(b);
    if (m_LoadingImg) m_LoadingImg->GetNode().SetActive(!b);
}
