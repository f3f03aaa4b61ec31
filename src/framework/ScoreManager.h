#pragma once
// The score of the current play (memory only), the best score ever reached and the
// cumulated score of the leaderboard variant (both stored). Every change raises its event.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Hypercasual::Core {

class ScoreManager : public blob::SceneSingleton<ScoreManager> {
public:
    static constexpr const char* BEST_SCORE_KEY = "BestScore";
    static constexpr const char* CUMULATED_SCORE_KEY = "CumulatedScore";

    blob::Event<> OnCumulatedScoreChange;  // after every cumulated-score write
    // After every score write. Its first handler promotes the best score, so later
    // handlers already see the new best.
    blob::Event<> OnScoreChange;
    blob::Event<> OnBestScoreChange;       // when the best score rises

    std::int32_t Score() const { return score; }
    // Any value, decreases included.
    void SetScore(std::int32_t v);
    std::int32_t BestScore() const { return bestScore; }
    // Only a higher value is taken (and stored); anything else does nothing.
    void SetBestScore(std::int32_t v);
    std::int32_t CumulatedScore() const { return cumulatedScore; }
    // Stored and raised on every call, also when unchanged.
    void SetCumulatedScore(std::int32_t v);

    // Runs on creation: installs the promotion handler (dropping any handler attached
    // before) and loads the stored scores.
    void Initialize();

protected:
    void OnCreate() override { Initialize(); }

private:
    std::int32_t cumulatedScore = 0;
    std::int32_t score = 0;
    std::int32_t bestScore = 0;
};

}  // namespace Hypercasual::Core
