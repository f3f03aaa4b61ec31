/*
 * Ties the mixer to whatever drives it: an open device pulls samples, otherwise the end of each
 * frame mixes the elapsed time into a scratch buffer. Constructing a system makes it the current
 * one and remembers its predecessor, which the destructor restores.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace blob {

namespace {
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

AudioSystem::AudioSystem() : m_serial(NextSerial()), m_previous(s_current), m_bound(true) { s_current = this; }

// Leaves s_current alone and m_bound false, so a system constructed later simply takes over.
AudioSystem::AudioSystem(FallbackTag) : m_serial(NextSerial()) {}

AudioSystem::~AudioSystem() {
    Disconnect();
    m_device.Close();  // before the mixer it pulls from goes
    if (m_bound && s_current == this) s_current = m_previous;
}

AudioSystem& AudioSystem::Current() {
    if (s_current) return *s_current;
    // Never destroyed: sources may still stop their sounds during static teardown.
    static AudioSystem* silent = new AudioSystem(FallbackTag{});
    return *silent;
}

bool AudioSystem::OpenDevice() {
    std::string error;
    if (!m_device.Open(m_mixer, &error)) {
        Log::Warn("audio: {}; the game runs silently", error);
        return false;
    }
    Log::Info("audio: {} Hz stereo on the '{}' driver", m_mixer.SampleRate(), m_device.DriverName());
    return true;
}

void AudioSystem::Connect(App& app) {
    Disconnect();
    m_app = &app;
    app.GetScene().AddSystem(this);
    m_pauseToken = app.OnPauseChanged.Add([this](bool paused) { m_device.SetPaused(paused); });
}

void AudioSystem::Disconnect() {
    // The app may already be gone or replaced, so its scene and event are touched only while the
    // same one exists.
    if (m_app && App::Exists() && &App::Get() == m_app) {
        m_app->GetScene().RemoveSystem(this);
        m_app->OnPauseChanged.Remove(m_pauseToken);
    }
    m_app = nullptr;
    m_pauseToken = 0;
}

void AudioSystem::Advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negatives.
    if (!(seconds > 0)) return;
    // A long stall (a debugger) is not worth mixing in full: every clip has ended by then.
    m_pendingFrames += double(std::min(seconds, 30.0f)) * m_mixer.SampleRate();
    const int chunk = int(m_scratch.size() / 2);
    while (m_pendingFrames >= 1) {
        const int frames = std::min(chunk, int(m_pendingFrames));
        m_mixer.Mix(m_scratch.data(), frames);
        // The fraction carries over: 1/144 s is 333.33 frames, so 333 are mixed and 0.33 waits.
        // Longer steps are split, 2400 frames going as 1024, 1024 and 352.
        m_pendingFrames -= frames;
    }
}

void AudioSystem::OnEndOfFrame() {
    if (!m_device.IsOpen()) Advance(Time::UnscaledDeltaTime());
}

}  // namespace blob
