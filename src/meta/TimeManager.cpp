#include "meta/TimeManager.h"

#include <ctime>

#include "engine/store/KeyValueStore.h"

std::int32_t TimeManager::Today() {
    if (s_today) return *s_today;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local midnight-to-midnight days: seconds east of UTC moved into the count.
    const long long localSeconds = static_cast<long long>(now) + local.tm_gmtoff;
    return static_cast<std::int32_t>(localSeconds / 86400);
}

std::int32_t TimeManager::DayCount() {
    const std::int32_t today = Today();
    std::int32_t count = blob::Prefs::GetInt(DAY_COUNT_KEY, 0);
    if (count < 1 || blob::Prefs::GetInt(LAST_DAY_KEY, 0) != today) {
        count = count < 1 ? 1 : count + 1;
        blob::Prefs::SetInt(DAY_COUNT_KEY, count);
        blob::Prefs::SetInt(LAST_DAY_KEY, today);
    }
    return count;
}

std::int32_t TimeManager::DailySessionCount() {
    const std::int32_t today = Today();
    const bool sameDay = blob::Prefs::GetInt(SESSION_DAY_KEY, 0) == today;
    std::int32_t count = sameDay ? blob::Prefs::GetInt(DAILY_SESSION_COUNT_KEY, 0) : 0;
    if (!s_sessionCounted || !sameDay) {
        // A run that goes on past midnight counts as the first launch of the new date.
        s_sessionCounted = true;
        ++count;
        blob::Prefs::SetInt(SESSION_DAY_KEY, today);
        blob::Prefs::SetInt(DAILY_SESSION_COUNT_KEY, count);
    }
    return count < 1 ? 1 : count;
}
