/*
 * Turns a stored charge into a rainbow blob at the launcher, whose own SpawningRainbowBlob flag
 * tells whether the bonus is busy.
 */
#include "game/blobs/RainbowRV.h"

#include "game/blobs/BlobSpawner.h"
#include "game/services/RemoteConfigLoader.h"

void RainbowRV::Init() {
    blobSpawner = BlobSpawner::Instance();
    const AbBonusConfig& config = RemoteConfigLoader::AbBonusConfig();
    LoadStoredCharges(config.RainbowInitCharges, config.RainbowChargesPerRV);
}

bool RainbowRV::IsInProgress() const { return blobSpawner && blobSpawner->SpawningRainbowBlob; }

bool RainbowRV::CanActivate() const { return !IsInProgress(); }

void RainbowRV::Activate() {
    if (IsInProgress() || charges <= 0) return;
    --charges;
    StoreCharges();
    if (blobSpawner) blobSpawner->SpawnRaibowBlob();
}

void RainbowRV::OnRVWatched() {
    charges += RemoteConfigLoader::AbBonusConfig().RainbowChargesPerRV;
    StoreCharges();
    // The granted charges are stored first, so when Activate refuses because a rainbow blob is
    // held, they stay for later.
    Activate();
    RecordItem(",2", true);
}
