#pragma once
// The rainbow bonus: the launcher's held blob becomes a rainbow blob, which merges with
// the first blob of any step it touches. Refused while a rainbow blob is held.
#include "game/blobs/IBonusRv.h"

class BlobSpawner;

class RainbowRV : public IBonusRv {
public:
    static constexpr const char* NAME = "BonusRainbow";
    static constexpr const char* PREF_KEY = "rainbowChargesCount";

    BlobSpawner* blobSpawner = nullptr;

    std::string BonusName() const override { return NAME; }
    std::string BonusChargesPrefKey() const override { return PREF_KEY; }
    bool CanActivate() const override;
    void Init() override;
    void Activate() override;
    void OnRVWatched() override;
    bool IsInProgress() const override;
};
