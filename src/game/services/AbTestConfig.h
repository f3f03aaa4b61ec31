#pragma once
// Game-play and feature switches of the remote A/B test. The initial values are the
// defaults the game runs with when the remote settings say nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "ports/RemoteSettingsClass.h"

class AbTestConfig : public Hypercasual::Core::RemoteSettingsClass {
public:
    bool LongLevels = false;
    bool SaveProgression = true;
    std::vector<std::string> BonusActive{"BonusMultiplyBlob", "BonusRainbow", "BonusReshuffle"};
    bool MidTermProgression = false;
    bool Leaderboard = true;
    bool Sounds = true;
    bool Combo = false;
    bool NewLevels = false;
    std::int32_t NewLevelsMinMergeCount = 10;
    std::int32_t NewLevelsMaxMergeCount = 40;
    std::int32_t NewLevelsTransitionLevelCount = 10;
    bool SubGoal = true;
    bool UseMultipliers = false;
    bool UseAlternativeControl = false;
    bool Zoning = false;
    bool Shop = true;
    std::int32_t DailyRewardInitValue = 50;
    std::int32_t DailyRewardValueByDay = 25;

    std::string_view RemoteSettingsName() const override { return "AbTestConfig"; }
    void VisitFields(Hypercasual::Core::RemoteSettingsFields& f) override;
};
