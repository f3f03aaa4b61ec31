#pragma once
// The sound card, through SDL2: pulls stereo float frames from a mixer on SDL's audio
// thread. Open() fails softly (no driver, no device, SDL_AUDIODRIVER=dummy is fine):
// the caller then runs silently.
#include <memory>
#include <string>

namespace blob {

class AudioMixer;

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mixer must outlive the device (Close() or the destructor stops the pulls).
    bool Open(AudioMixer& mixer, std::string* error);
    void Close();
    bool IsOpen() const;
    void SetPaused(bool paused);
    std::string DriverName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace blob
