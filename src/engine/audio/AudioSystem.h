#pragma once
// The game's sound: one mixer, the sound card when there is one, and the play log.
//
// With a device, SDL's audio thread pulls from the mixer. Without one (headless runs,
// tests, a machine with no sound card) the mixer is advanced by each frame's real time
// instead, so clips still start, end and loop on time and tests can see what played.
//
// GameMain owns one for the whole run; tests make their own. AudioSystem::Current() is the
// last one constructed that still lives, or a silent one when there is none, so an
// AudioSource never has to check.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayLog.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace blob {

class App;

class AudioSystem final : public FrameSystem {
public:
    static constexpr int SAMPLE_RATE = 48000;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current();

    // The sound card; false and a log line when there is none (the game then runs silently).
    bool OpenDevice();
    bool HasDevice() const { return m_device.IsOpen(); }
    // Steps with `app` (see above) and pauses the device while the app is paused.
    // May outlive the app.
    void Connect(App& app);
    void Disconnect();

    AudioMixer& Mixer() { return m_mixer; }
    AudioPlayLog& PlayLog() { return m_log; }
    const AudioPlayLog& PlayLog() const { return m_log; }
    // Distinguishes systems, so that a source notices when the one it used is gone.
    std::uint64_t Serial() const { return m_serial; }

    // Mixes `seconds` of output into nowhere: what a device would have pulled.
    void Advance(float seconds);
    void OnEndOfFrame() override;

private:
    struct FallbackTag {};
    explicit AudioSystem(FallbackTag);

    AudioMixer m_mixer{SAMPLE_RATE};
    AudioDevice m_device;
    AudioPlayLog m_log;
    std::array<float, 2 * 1024> m_scratch{};
    double m_pendingFrames = 0;
    std::uint64_t m_serial;
    App* m_app = nullptr;
    EventToken m_pauseToken = 0;
    AudioSystem* m_previous = nullptr;
    bool m_bound = false;
    static inline AudioSystem* s_current = nullptr;
};

}  // namespace blob
