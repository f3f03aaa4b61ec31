/*
 * Moves the rectangle each time the component is enabled with the remote new-levels flag on.
 */
#include "game/ui/ScorePositionAlterator.h"

#include "engine/ui/RectTransform.h"
#include "game/services/RemoteConfigLoader.h"

void ScorePositionAlterator::OnEnable() {
    if (!m_Rect || !RemoteConfigLoader::AbTestConfig().NewLevels) return;
    m_Rect->SetAnchors({0, 0}, {1, 0});
    m_Rect->SetAnchoredPosition({0, 300});
}
