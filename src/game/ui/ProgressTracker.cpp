/*
 * Start records the score as a baseline and works out the level's target; each score change then
 * reports the gain as a share of that target and, at the target, wins the level.
 */
#include "game/ui/ProgressTracker.h"

#include <algorithm>
#include <cmath>

#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"

using Hypercasual::Core::LevelManager;
using Hypercasual::Core::ScoreManager;

// With the range 100 to 1000 and maxLevel 10, level 5 gives a factor of 0.5 and a target of 550. A
// maxLevel of 0 or less gives Max.
std::int32_t ProgressTracker::TargetFor(const Hypercasual::Core::RangeInt& range, std::int32_t level,
                                        std::int32_t maxLevel) {
    const float t = maxLevel > 0 ? std::clamp(float(level) / float(maxLevel), 0.0f, 1.0f) : 1.0f;
    return static_cast<std::int32_t>(std::floor(float(range.Min) + (float(range.Max) - float(range.Min)) * t));
}

void ProgressTracker::Start() {
    ScoreManager* scores = ScoreManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!scores || !levels) return;
    startScore = scores->Score();
    scoreChange = scores->OnScoreChange.Add([this] { OnScoreChange(); });
    levelTargetScore = TargetFor(scorePerLevelRange, levels->Level(), maxLevel);
}

void ProgressTracker::OnDestroy() {
    if (scoreChange == 0) return;
    if (ScoreManager* scores = ScoreManager::Instance()) scores->OnScoreChange.Remove(scoreChange);
}

void ProgressTracker::OnScoreChange() {
    LevelManager* levels = LevelManager::Instance();
    const ScoreManager* scores = ScoreManager::Instance();
    if (!levels || !scores || levelTargetScore <= 0) return;  // a zero target is an authoring mistake
    // Points held before the level do not count: from a start of 250, a score of 525 is 275
    // gained, half of a 550 target.
    const std::int32_t gained = scores->Score() - startScore;
    levels->SetProgress(float(gained) / float(levelTargetScore));
    if (gained >= levelTargetScore && !isFinished) {
        // Set before WinLevel, so a score change raised during the win cannot win the level again.
        isFinished = true;
        levels->WinLevel();
    }
}
