#pragma once
// A sound held in memory: mono float samples in -1..1 at a sample rate. Clips are shared
// read-only (AudioClipPtr) between the game thread and the audio thread; a clip must not
// change once something may be playing it.
#include <memory>
#include <string>
#include <vector>

namespace blob {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    const std::vector<float>& Samples() const { return m_samples; }
    std::size_t FrameCount() const { return m_samples.size(); }
    float Length() const { return float(m_samples.size()) / float(m_sampleRate); }
    float Peak() const;
    float Rms() const;

private:
    std::string m_name;
    int m_sampleRate;
    std::vector<float> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace blob
