#pragma once
// Haptics that vibrate nothing and remember every request, with the app's frame and real
// time, so tests can check what the player would have felt.
#include <cstdint>
#include <vector>

#include "ports/haptics/Haptics.h"

namespace blob {

struct HapticRecord {
    HapticType type = HapticType::None;
    bool plain = false;    // Vibrate() rather than a pattern
    std::int64_t frame = 0;
    double realTime = 0;
};

class HapticsRecorder final : public Haptics {
public:
    static constexpr std::size_t KEPT = 4096;  // the recent past; tests look at a few frames

    // The one Haptics::Current() falls back to.
    static HapticsRecorder& Shared();
    HapticsRecorder() { m_records.reserve(KEPT); }

    void Play(HapticType type) override;
    void Vibrate() override;
    bool IsSupported() const override { return true; }

    const std::vector<HapticRecord>& Records() const { return m_records; }
    int Count(HapticType type) const;
    int PlainCount() const;
    int Total() const { return int(m_records.size()); }
    const HapticRecord* Last() const { return m_records.empty() ? nullptr : &m_records.back(); }
    void Clear() { m_records.clear(); }

private:
    void Add(HapticType type, bool plain);

    std::vector<HapticRecord> m_records;
};

}  // namespace blob
