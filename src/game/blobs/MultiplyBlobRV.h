#pragma once
// The multiply bonus: the held blob becomes one two steps larger ("X4"). Its button shows
// with each load of the launcher while a video of "add_energy_mfzs" is ready and the held
// blob is not a rainbow; a use hides it until the next load. Charges live in memory only
// and a watched video spends the one it grants at once.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/blobs/IBonusRv.h"

namespace blob { class Camera; class Image; class Text; }
class BlobComputer;
class BlobSpawner;

class MultiplyBlobRV : public IBonusRv {
public:
    static constexpr const char* NAME = "BonusMultiplyBlob";
    static constexpr const char* PREF_KEY = "MultiplyBlobChargesCount";  // never read or written
    static constexpr const char* PLACEMENT = "add_energy_mfzs";

    struct RangeInt {
        std::int32_t Min = 2, Max = 4;
    };
    RangeInt appearRange;  // kept for the scene; no effect
    blob::Text* m_textAmount = nullptr;
    blob::Image* m_blobImage = nullptr;
    blob::Node* m_pointer = nullptr;
    BlobSpawner* m_blobSpawner = nullptr;
    blob::Node* m_self = nullptr;  // the button shown and hidden; the parent when unset
    blob::Camera* m_camera = nullptr;
    std::int32_t m_upgradeSize = 2;
    std::int32_t spawnCount = 0;
    std::int32_t nextSpawnCount = 0;

    std::string BonusName() const override { return NAME; }
    std::string BonusChargesPrefKey() const override { return PREF_KEY; }
    bool CanActivate() const override;
    void Init() override;
    void Activate() override;
    void OnRVWatched() override;
    bool IsInProgress() const override { return false; }

    bool IsShown() const;
    // The launcher loaded a blob (public for tests).
    void OnBlobSpawn(BlobComputer* blob);

protected:
    void OnDestroy() override;

private:
    void Show(bool on);
    void Detach();

    blob::EventToken spawnToken = 0, levelStartToken = 0, hideToken = 0;
};
