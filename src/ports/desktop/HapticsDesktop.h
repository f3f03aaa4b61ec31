#pragma once
// Haptics on a desktop: the rumble motors of the first game controller plugged in (looked
// for again whenever there is none), otherwise a debug log line per vibration.
// A pattern of several pulses plays as one rumble as long as the whole pattern, at its
// strongest pulse's strength: controllers take one request at a time.
#include <memory>

#include "ports/haptics/HapticPattern.h"
#include "ports/haptics/Haptics.h"

namespace blob {

class HapticsDesktop final : public Haptics {
public:
    HapticsDesktop();
    ~HapticsDesktop() override;

    void Play(HapticType type) override;
    void Vibrate() override;
    bool IsSupported() const override;
    // How many vibrations went to a controller and how many only to the log.
    int Rumbled() const { return m_rumbled; }
    int Logged() const { return m_logged; }

    // Low (heavy, soft) and high (light, crisp) motor strengths 0..1 and the length of
    // the rumble for a pattern.
    struct Rumble {
        float low = 0, high = 0;
        int ms = 0;
    };
    static Rumble RumbleFor(const HapticPattern& pattern);

private:
    void Perform(const HapticPattern& pattern, const char* name);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_rumbled = 0, m_logged = 0;
};

}  // namespace blob
