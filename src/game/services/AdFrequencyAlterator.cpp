/*
 * Waits for the remote configuration's finished event, then turns the day of play into a number of
 * seconds and gives it to the publisher SDK as the interstitial delay. The subscription lasts from
 * Start to OnDestroy.
 */
#include "game/services/AdFrequencyAlterator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/RemoteConfigLoader.h"
#include "meta/TimeManager.h"
#include "ports/PublisherSdk.h"

// With the table 60, 50, 40, 30, day 3 reads index 2 and gives 40, while day 9 is clamped to index
// 3 and gives 30. An empty table gives 0.
std::int32_t AdFrequencyAlterator::FrequencyForDay(std::int32_t day, const std::vector<std::int32_t>& table) {
    if (table.empty()) return 0;
    const auto last = static_cast<std::int32_t>(table.size()) - 1;
    // Day 0 has no entry; the counter starts at 1, so a 0 is read as the first day.
    return table[static_cast<std::size_t>(std::clamp(day - 1, 0, last))];
}

void AdFrequencyAlterator::Start() {
    token = RemoteConfigLoader::SubscribeOnInitFinishedEvent([this] { OnInitFinished(); });
}

void AdFrequencyAlterator::OnDestroy() {
    // The callback captures this object, so it must be removed before the object goes; a token of
    // 0 means there is nothing to remove.
    if (token) RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(token);
    token = 0;
}

void AdFrequencyAlterator::OnInitFinished() {
    const AdConditionConfig& ads = RemoteConfigLoader::AdConditionConfig();
    // Returning here leaves the SDK's display conditions untouched.
    if (!ads.ActiveAdFrequencyByDay || ads.AdFrequencyByDay.empty()) return;
    const std::int32_t day = TimeManager::DayCount();
    const auto v = static_cast<float>(FrequencyForDay(day, ads.AdFrequencyByDay));
    blob::Log::Info("interstitials paced at {} s on day {} of play", v, day);
    Hypercasual::Core::PublisherSdk::Current().SetInterstitialDisplayConditions(v, v, MAX_GAMES_BETWEEN,
                                                                             DELAY_AFTER_REWARDED);
}
