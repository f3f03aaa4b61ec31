#pragma once
// Placement names of the regional advertising SDK and a few class-wide advertisement flags.
#include <cstdint>
#include <map>
#include <string>

struct AdsName {
    static constexpr const char* load_msg = "load_msg";
    static constexpr const char* exit_game = "exit_game";
    static constexpr const char* ultimateweapon_guid = "ultimateweapon_guid";
    static constexpr const char* tj_reload_auto = "0";
    static constexpr std::int32_t tj_reload = 0;
    static inline bool tj_unlockGun = false;
    // A test build of the publisher: log output stays on, and the settings pop-up shows
    // its remove-ads button.
    static inline bool isTest = false;
    static constexpr const char* stoptheflow_guid = "stoptheflow_guid";
    static inline std::map<std::string, std::string> attrAdsWatchDic;

    // Placements the game opens.
    static constexpr const char* banner = "banner";
    static constexpr const char* level_up = "level_up";
    static constexpr const char* level_win = "level_win";
    static constexpr const char* activity_win = "activity_win";
    static constexpr const char* mini_video = "mini_video";
    static constexpr const char* add_energy_mfzs = "add_energy_mfzs";
    static constexpr const char* sign_mfzs = "sign_mfzs";
    static constexpr const char* dj_mfzs = "dj_mfzs";
    static constexpr const char* upgrade_dj_mfzs = "upgrade_dj_mfzs";
    static constexpr const char* level_up_mfzs = "level_up_mfzs";
};
