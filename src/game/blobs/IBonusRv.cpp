#include "game/blobs/IBonusRv.h"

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
    TjDataManager::level_items_us += code;
    if (watchedVideo) TjDataManager::level_items_vs = "1";
}
