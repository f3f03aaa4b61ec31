/*
 * Turns game moments into named custom events with text parameters for the regional SDK. The bonus
 * record gathers in static strings through AddLevelItem until self_level_items sends and clears
 * it, while the shot count is kept by BlobSpawner and just read and zeroed here.
 */
#include "game/services/TjDataManager.h"

#include "game/blobs/BlobSpawner.h"
#include "ports/RegionalAdsSdk.h"

using blob::RegionalAdsSdk;

// Using codes 1 and 3 from a fresh record gives "0,1,3"; the leading 0 stays in front.
void TjDataManager::AddLevelItem(int code) {
    level_items_us.push_back(',');
    level_items_us.append(std::to_string(code));
}

void TjDataManager::self_inGame_complete() { RegionalAdsSdk::Current().CustomEvent("self_inGame", {}); }

void TjDataManager::self_golds_analysis(std::string_view coin_num, std::string_view coin_day, std::string_view level_part) {
    RegionalAdsSdk::Current().CustomEvent("self_golds_analysis", {{"coin_num", coin_num},
                                                                 {"coin_day", coin_day},
                                                                 {"level_part", level_part}});
}

void TjDataManager::self_enter_click_challenge_skin() {
    RegionalAdsSdk::Current().CustomEvent("self_enter_click", {{"challenge_skin", "1"}});
}

void TjDataManager::self_enter_click_skin_get(std::string_view skin_get) {
    RegionalAdsSdk::Current().CustomEvent("self_enter_click", {{"skin_get", skin_get}});
}

void TjDataManager::self_level_items(std::string_view level_id) {
    // Drops leading commas, for a record that does not begin with 0: ",2" becomes "2" and commas
    // alone become an empty text. "0,1,3" goes out unchanged.
    const std::size_t first = level_items_us.find_first_not_of(',');
    const std::string items = first == std::string::npos ? std::string() : level_items_us.substr(first);
    RegionalAdsSdk::Current().CustomEvent("self_level_items", {{"level_id", level_id},
                                                              {"level_items_us", items},
                                                              {"level_items_vs", level_items_vs}});
    ResetLevelItems();
}

void TjDataManager::ResetLevelItems() {
    level_items_us.assign(1, '0');
    level_items_vs.assign(1, '0');
}

void TjDataManager::self_level_target(std::string_view level_id, std::string_view level_target) {
    // Without a spawner the event still goes out, with 0 shots, and there is no count to reset.
    BlobSpawner* launcher = BlobSpawner::Instance();
    const int shots = launcher ? launcher->GetLevel_ShootCount() : 0;
    RegionalAdsSdk::Current().CustomEvent("self_level_target", {{"level_id", level_id},
                                                               {"level_target", level_target},
                                                               {"level_shoot", std::to_string(shots)}});
    if (launcher) launcher->SetLevel_ShootCount(0);
}
