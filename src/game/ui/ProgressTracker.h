#pragma once
// Turns the score gained in this level into level progress and wins the level, once,
// when the gain reaches the target: lerp(Min, Max, level / maxLevel), the factor held
// to 0..1 so later levels keep Max. The range must give a positive target.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/Range.h"

class ProgressTracker : public blob::Component {
public:
    Hypercasual::Core::RangeInt scorePerLevelRange{100, 1000};
    std::int32_t maxLevel = 10;

    std::int32_t StartScore() const { return startScore; }
    std::int32_t LevelTargetScore() const { return levelTargetScore; }
    bool IsFinished() const { return isFinished; }

    static std::int32_t TargetFor(const Hypercasual::Core::RangeInt& range, std::int32_t level, std::int32_t maxLevel);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnScoreChange();

    std::int32_t startScore = 0;
    std::int32_t levelTargetScore = 0;
    bool isFinished = false;
    blob::EventToken scoreChange = 0;
};
