/*
 * Connects a mixer to SDL's audio output. Open starts the audio subsystem and a device whose
 * callback, Pull, asks the mixer for frames on SDL's thread. Close undoes whatever part of that
 * was done, so it serves failed opens, reopening and destruction alike.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace blob {

struct AudioDevice::Impl {
    SDL_AudioDeviceID id = 0;
    AudioMixer* mixer = nullptr;
    // Kept apart from `id`, since the subsystem can be up while no device opened.
    bool subsystem = false;

    static void Pull(void* user, Uint8* stream, int bytes) {
        auto* self = static_cast<Impl*>(user);
        // A frame is two floats, 8 bytes, so a request of 4096 bytes is 512 frames.
        self->mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    }
};

AudioDevice::AudioDevice() : m_impl(std::make_unique<Impl>()) {}
AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(AudioMixer& mixer, std::string* error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    // Set before the device opens, so that Close also shuts the subsystem down when opening fails.
    m_impl->subsystem = true;
    m_impl->mixer = &mixer;
    SDL_AudioSpec want{};
    want.freq = mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms: merges sound at once
    want.callback = &Impl::Pull;
    want.userdata = m_impl.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the card wants behind the callback.
    m_impl->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_impl->id == 0) {
        // The error text is fetched before Close, whose own SDL calls could replace it.
        if (error) *error = std::string("no audio device: ") + SDL_GetError();
        Close();
        return false;
    }
    // SDL opens devices paused; the pulls begin here.
    SDL_PauseAudioDevice(m_impl->id, 0);
    return true;
}

void AudioDevice::Close() {
    // Must come before the mixer pointer is cleared, because a running Pull still uses it.
    if (m_impl->id != 0) SDL_CloseAudioDevice(m_impl->id);  // waits for a running pull
    m_impl->id = 0;
    if (m_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_impl->subsystem = false;
    m_impl->mixer = nullptr;
}

bool AudioDevice::IsOpen() const { return m_impl->id != 0; }

void AudioDevice::SetPaused(bool paused) {
    if (m_impl->id != 0) SDL_PauseAudioDevice(m_impl->id, paused ? 1 : 0);
}

std::string AudioDevice::DriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

}  // namespace blob
