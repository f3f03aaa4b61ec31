#pragma once
// Days and sessions of play as the publisher's meta framework counts them: DayCount is the
// number of the current day of play (1 on the first day the game is played, one more on
// each later calendar day on which it is played), kept in the store.
#include <cstdint>
#include <optional>

class TimeManager {
public:
    static constexpr const char* LAST_DAY_KEY = "TimeManager_LastDay";
    static constexpr const char* DAY_COUNT_KEY = "TimeManager_DayCount";

    // Counts today in on the first call of a calendar day.
    static std::int32_t DayCount();
    // The local calendar day as days since 1970-01-01.
    static std::int32_t Today();
    // Stands in for the clock (tests); empty: the real date.
    static void SetTodayOverride(std::optional<std::int32_t> day) { s_today = day; }

    // Launches of the game on today's calendar date: 1 at the first launch of a date, one
    // more at every further launch that day. This run is counted in on the first call.
    static constexpr const char* SESSION_DAY_KEY = "TimeManager_SessionDay";
    static constexpr const char* DAILY_SESSION_COUNT_KEY = "TimeManager_DailySessionCount";
    static std::int32_t DailySessionCount();
    // Lets the next DailySessionCount count a new launch (tests: a run per test).
    static void ResetSession() { s_sessionCounted = false; }

private:
    static inline std::optional<std::int32_t> s_today;
    static inline bool s_sessionCounted = false;
};
