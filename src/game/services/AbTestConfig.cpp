/*
 * Pairs each switch and tuning number with its settings key and passes the pairs to a visitor.
 */
#include "game/services/AbTestConfig.h"

// A member not listed here is not offered to the visitor, so a new switch needs a line here as
// well as its default in the class.
void AbTestConfig::VisitFields(Hypercasual::Core::RemoteSettingsFields& f) {
    f.Field("LongLevels", LongLevels);
    f.Field("SaveProgression", SaveProgression);
    f.Field("BonusActive", BonusActive);
    f.Field("MidTermProgression", MidTermProgression);
    f.Field("Leaderboard", Leaderboard);
    f.Field("Sounds", Sounds);
    f.Field("Combo", Combo);
    f.Field("NewLevels", NewLevels);
    f.Field("NewLevelsMinMergeCount", NewLevelsMinMergeCount);
    f.Field("NewLevelsMaxMergeCount", NewLevelsMaxMergeCount);
    f.Field("NewLevelsTransitionLevelCount", NewLevelsTransitionLevelCount);
    f.Field("SubGoal", SubGoal);
    f.Field("UseMultipliers", UseMultipliers);
    f.Field("UseAlternativeControl", UseAlternativeControl);
    f.Field("Zoning", Zoning);
    f.Field("Shop", Shop);
    f.Field("DailyRewardInitValue", DailyRewardInitValue);
    f.Field("DailyRewardValueByDay", DailyRewardValueByDay);
}
