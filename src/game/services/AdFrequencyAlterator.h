#pragma once
// Paces the publisher's interstitials by the day of play: on day d the d-th entry of
// AdFrequencyByDay (the last one from then on) is the delay in seconds before the first
// interstitial and between two. Acts once, when the remote configuration is published,
// and only with ActiveAdFrequencyByDay on; so it must be in the scene that is loaded
// before the configuration arrives.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AdFrequencyAlterator : public blob::Component {
public:
    static constexpr std::int32_t MAX_GAMES_BETWEEN = 3;
    static constexpr float DELAY_AFTER_REWARDED = -1;

    // The table's entry for a day of play (from 1); days past the table use its last entry.
    static std::int32_t FrequencyForDay(std::int32_t day, const std::vector<std::int32_t>& table);
    // Sets the publisher SDK's conditions from the published records and today's day count.
    void OnInitFinished();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    blob::EventToken token = 0;
};
