#include "game/blobs/IBonusRv.h"

#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "game/services/TjDataManager.h"
#include "meta/TimeManager.h"

using namespace blob;

void IBonusRv::LoadStoredCharges(std::int32_t initial, std::int32_t perVideo) {
    charges = Prefs::GetInt(BonusChargesPrefKey(), initial);
    // A player who ran out gets a free charge with the first game of each day.
    if (TimeManager::DailySessionCount() == 1 && charges == 0) {
        charges = perVideo;
        StoreCharges();
    }
}

void IBonusRv::StoreCharges() const { Prefs::SetInt(BonusChargesPrefKey(), charges); }

void IBonusRv::RecordItem(const char* code, bool watchedVideo) {
    // Appended through a view: g++ 12 reports a false overflow for `+= const char*` here.
    TjDataManager::level_items_us.append(std::string_view(code));
    if (watchedVideo) TjDataManager::level_items_vs = "1";
}
