#pragma once
// Haptics on Android: the system vibrator through JNI, patterns as waveforms (amplitudes
// from API 26 on, plain on/off timings before). The manifest must ask for
// android.permission.VIBRATE. Built only for Android.
#ifdef __ANDROID__
#include "ports/haptics/HapticPattern.h"
#include "ports/haptics/Haptics.h"

namespace blob {

class HapticsAndroid final : public Haptics {
public:
    HapticsAndroid();
    ~HapticsAndroid() override;

    void Play(HapticType type) override;
    void Vibrate() override;
    bool IsSupported() const override { return m_vibrator != nullptr; }

private:
    void Perform(const HapticPattern& pattern);

    void* m_vibrator = nullptr;  // a JNI global reference to android.os.Vibrator
    int m_sdk = 0;
};

}  // namespace blob
#endif
