#pragma once
// The score and best score over the play field. With TweenScore the shown numbers count
// toward the score manager's values over ScoreTweenDuration; a change during a count
// starts again from the number shown. Each count reuses one tween per number.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Panel.h"

namespace blob {
class Camera;
class Text;
}  // namespace blob

class ScorePanel : public blob::Panel {
public:
    blob::Text* ScoreText = nullptr;
    std::string ScoreTextFormat = "{0}";
    blob::Text* BestScoreText = nullptr;
    std::string BestScoreTextFormat = "Best: {0}";
    bool TweenScore = true;
    float ScoreTweenDuration = 0.3f;

    std::int32_t Score() const { return score; }
    void SetScore(std::int32_t value);
    std::int32_t BestScore() const { return bestScore; }
    void SetBestScore(std::int32_t value);
    void UpdateLayout();
    void OnScoreChange() { UpdateLayout(); }
    void OnBestScoreChange() { UpdateLayout(); }

    // "{0}" in the format replaced by the number.
    static std::string Format(const std::string& format, std::int32_t value);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnOpen() override { UpdateLayout(); }

private:
    void Subscribe();
    void CountTo(blob::Tween& tween, std::int32_t& shown, std::int32_t target, void (ScorePanel::*set)(std::int32_t));

    std::int32_t score = 0;
    std::int32_t bestScore = 0;
    blob::Tween scoreTweener;
    blob::Tween bestScoreTweener;
    blob::Camera* camera = nullptr;
    blob::EventToken scoreChange = 0, bestScoreChange = 0;
};
