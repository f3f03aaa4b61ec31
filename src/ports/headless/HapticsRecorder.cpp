#include "ports/headless/HapticsRecorder.h"

#include "engine/core/Time.h"
#include "ports/haptics/HapticPattern.h"

namespace blob {

HapticsRecorder& HapticsRecorder::Shared() {
    static HapticsRecorder recorder;
    return recorder;
}

void HapticsRecorder::Add(HapticType type, bool plain) {
    // A long headless run keeps only the recent past, in the room reserved at the start.
    if (m_records.size() >= KEPT) m_records.erase(m_records.begin(), m_records.begin() + KEPT / 2);
    m_records.push_back({type, plain, Time::FrameCount(), Time::UnscaledTimeD()});
}

void HapticsRecorder::Play(HapticType type) {
    if (HapticPattern::For(type).count == 0) return;  // None, or a number that is no pattern
    Add(type, false);
}

void HapticsRecorder::Vibrate() { Add(HapticType::None, true); }

int HapticsRecorder::Count(HapticType type) const {
    int n = 0;
    for (const HapticRecord& r : m_records) n += !r.plain && r.type == type;
    return n;
}

int HapticsRecorder::PlainCount() const {
    int n = 0;
    for (const HapticRecord& r : m_records) n += r.plain;
    return n;
}

}  // namespace blob
