/*
 * Shows the score manager's two numbers, either at once or by counting up to them. Both score
 * events lead to UpdateLayout, which writes the values directly or starts a count per number
 * through CountTo. Each step of a count goes through SetScore or SetBestScore, so the score and
 * bestScore fields hold what is on screen, not the manager's values.
 */
#include "game/ui/ScorePanel.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/ScoreManager.h"

using Hypercasual::Core::ScoreManager;
using namespace blob;

std::string ScorePanel::Format(const std::string& format, std::int32_t value) {
    std::string out = format;
    const std::string number = std::to_string(value);
    // Searching resumes after the inserted number, and every placeholder is replaced: "{0} / {0}"
    // with 12 gives "12 / 12".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

void ScorePanel::SetScore(std::int32_t value) {
    score = value;
    if (ScoreText) ScoreText->SetText(Format(ScoreTextFormat, value));
}

void ScorePanel::SetBestScore(std::int32_t value) {
    bestScore = value;
    if (BestScoreText) BestScoreText->SetText(Format(BestScoreTextFormat, value));
}

void ScorePanel::OnEnable() {
    Subscribe();
    camera = Camera::Main();
}

// A score manager made after this panel in the same build clears its score event when it
// wakes, so the first frame checks that the listeners are still there.
void ScorePanel::Start() {
    const ScoreManager* scores = ScoreManager::Instance();
    if (scores && scores->OnScoreChange.Contains(scoreChange) && scores->OnBestScoreChange.Contains(bestScoreChange))
        return;
    // One of the two listeners may still be there; removing both first keeps it from being added
    // twice. The layout update then picks up any change missed in between.
    OnDisable();
    Subscribe();
    UpdateLayout();
}

void ScorePanel::Subscribe() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    scoreChange = scores->OnScoreChange.Add([this] { OnScoreChange(); });
    bestScoreChange = scores->OnBestScoreChange.Add([this] { OnBestScoreChange(); });
}

void ScorePanel::OnDisable() {
    if (ScoreManager* scores = ScoreManager::Instance()) {
        scores->OnScoreChange.Remove(scoreChange);
        scores->OnBestScoreChange.Remove(bestScoreChange);
    }
    scoreChange = bestScoreChange = 0;
}

void ScorePanel::UpdateLayout() {
    const ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    if (!TweenScore) {
        SetScore(scores->Score());
        SetBestScore(scores->BestScore());
        return;
    }
    CountTo(scoreTweener, score, scores->Score(), &ScorePanel::SetScore);
    CountTo(bestScoreTweener, bestScore, scores->BestScore(), &ScorePanel::SetBestScore);
}

// The shown parameter refers to the field that the setter updates, so an interrupted count goes on
// from the visible number. If 40 is showing on the way to 100 and the target becomes 150, the
// count runs from 40 to 150 over the full duration.
void ScorePanel::CountTo(Tween& tween, std::int32_t& shown, std::int32_t target, void (ScorePanel::*set)(std::int32_t)) {
    if (tween.IsActive()) {
        tween.ChangeValues<int>(shown, target, ScoreTweenDuration);
        tween.Restart();
        return;
    }
    // The getter is read once, at the start; the count lives in the tween.
    tween = Tweens::ToInt([&shown] { return shown; }, [this, set](int v) { (this->*set)(v); }, target,
                          ScoreTweenDuration)
                .SetTarget(this)
                .SetAutoKill(false);
}
