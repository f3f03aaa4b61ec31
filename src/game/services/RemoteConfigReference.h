#pragma once
// An authoring aid: a named cohort with the three records as the designers wrote them.
// The loader keeps one but reads nothing from it.
#include <string>

#include "game/services/AbBonusConfig.h"
#include "game/services/AbTestConfig.h"
#include "game/services/AdConditionConfig.h"

struct RemoteConfigReference {
    std::string CohortName;
    AbTestConfig Config;
    AdConditionConfig adConditionConfig;
    AbBonusConfig abBonusConfig;
};
