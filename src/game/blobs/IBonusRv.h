#pragma once
// One bonus power behind a bonus button: its name, its charges (stored under its key or
// kept in memory), whether it may start now, and what a watched video grants.
// Sits on a child of its BonusButton; the button calls Init once the screen is set up.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class IBonusRv : public blob::Component {
public:
    virtual std::string BonusName() const = 0;
    void SetBonusName(const std::string&) {}  // the name is fixed per bonus
    virtual std::string BonusChargesPrefKey() const = 0;
    void SetBonusChargesPrefKey(const std::string&) {}
    std::int32_t ChargesCount() const { return charges; }
    void SetChargesCount(std::int32_t n) { charges = n; }

    virtual bool CanActivate() const = 0;
    virtual void Init() = 0;
    // Spends one charge and starts the bonus; nothing without charges.
    virtual void Activate() = 0;
    // A rewarded video was watched to its end: grant charges, then activate.
    virtual void OnRVWatched() = 0;
    virtual bool IsInProgress() const = 0;

    // The regional per-level item record: a used bonus's code, and "a video was watched".
    static void RecordItem(const char* code, bool watchedVideo);

protected:
    // Stored charges, or `initial` when none are stored yet; on the first launch of a day
    // an empty stock gets `perVideo` charges (stored).
    void LoadStoredCharges(std::int32_t initial, std::int32_t perVideo);
    void StoreCharges() const;
    std::int32_t charges = 0;
};
