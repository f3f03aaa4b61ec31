#pragma once
// An ordered set of clips with a cursor: a playlist for AudioManager::PlayAudioPack, or a
// pool to draw a random variant from. The cursor starts at 0.
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Hypercasual::Core {

class AudioPack {
public:
    AudioPack() = default;
    AudioPack(blob::AudioClipPtr defaultClip, std::vector<blob::AudioClipPtr> clips)
        : defaultAudioClip(std::move(defaultClip)), audioClips(std::move(clips)) {}

    const blob::AudioClipPtr& DefaultAudioClip() const { return defaultAudioClip; }
    const std::vector<blob::AudioClipPtr>& Clips() const { return audioClips; }
    int SelectedIndex() const { return selectedAudioClipIndex; }
    // Null for an empty pack.
    blob::AudioClipPtr SelectedAudioClip() const;

    // Move the cursor by one, wrapping with `loop`, else stopping at the ends.
    blob::AudioClipPtr Next(bool loop);
    blob::AudioClipPtr Previous(bool loop);
    // Any clip, uniformly; the cursor stays.
    blob::AudioClipPtr GetRandom() const;
    void Reset() { selectedAudioClipIndex = 0; }

private:
    blob::AudioClipPtr Step(int delta, bool loop);

    blob::AudioClipPtr defaultAudioClip;
    std::vector<blob::AudioClipPtr> audioClips;
    int selectedAudioClipIndex = 0;
};

}  // namespace Hypercasual::Core
