/*
 * Hides the level displays under Leaderboard; OnEnable and Start both apply it, and repeating it
 * changes nothing.
 */
#include "game/level/LevelProgressAlterator.h"

#include "game/services/RemoteConfigLoader.h"

void LevelProgressAlterator::Apply() {
    if (!RemoteConfigLoader::AbTestConfig().Leaderboard) return;
    if (m_LevelContainer) m_LevelContainer->SetActive(false);
    if (m_LevelProgressBar) m_LevelProgressBar->SetActive(false);
}
