#include "framework/ScoreManager.h"

#include "engine/store/KeyValueStore.h"

namespace Hypercasual::Core {

void ScoreManager::Initialize() {
    // Cleared, not replaced: a fresh event would hand out its tokens again from 1, and a
    // dropped listener removing its old token would take the promotion handler instead.
    OnScoreChange.Clear();
    OnScoreChange.Add([this] {
        if (score > bestScore) SetBestScore(score);
    });
    SetBestScore(blob::Prefs::GetInt(BEST_SCORE_KEY, 0));
    SetCumulatedScore(blob::Prefs::GetInt(CUMULATED_SCORE_KEY, 0));
}

void ScoreManager::SetScore(std::int32_t v) {
    score = v;
    OnScoreChange.Raise();
}

void ScoreManager::SetBestScore(std::int32_t v) {
    if (v <= bestScore) return;
    bestScore = v;
    blob::Prefs::SetInt(BEST_SCORE_KEY, v);
    OnBestScoreChange.Raise();
}

void ScoreManager::SetCumulatedScore(std::int32_t v) {
    cumulatedScore = v;
    blob::Prefs::SetInt(CUMULATED_SCORE_KEY, v);
    OnCumulatedScoreChange.Raise();
}

}  // namespace Hypercasual::Core
