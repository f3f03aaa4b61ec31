#pragma once
// The custom analytics events of the regional SDK, and the per-level record of bonuses
// used: level_items_us is "0" followed by ",code" for every bonus used in the level
// (1 reshuffle, 2 rainbow, 3 merge of the two big blobs, 4 multiply), level_items_vs turns
// "1" once a rewarded video was watched. Both are sent and reset at the level's end.
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"

class TjDataManager : public blob::SceneSingleton<TjDataManager> {
public:
    static inline std::string level_items_us = "0";
    static inline std::string level_items_vs = "0";

    // Appends ",code" to level_items_us (the bonus Parts call it).
    static void AddLevelItem(int code);
    // Both records back to "0", as at a level's start.
    static void ResetLevelItems();

    static void self_inGame_complete();
    static void self_golds_analysis(std::string_view coin_num, std::string_view coin_day, std::string_view level_part);
    static void self_enter_click_challenge_skin();
    static void self_enter_click_skin_get(std::string_view skin_get);
    // Sends the level's bonus record, then resets it.
    static void self_level_items(std::string_view level_id);
    // Sends the sub-goal target with the launcher's shot count, then resets that count.
    static void self_level_target(std::string_view level_id, std::string_view level_target);
};
