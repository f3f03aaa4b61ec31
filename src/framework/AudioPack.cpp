/*
 * Next and Previous move the cursor first and then return the clip under it, while the other
 * getters leave it where it is; an empty pack gives null.
 */
#include "framework/AudioPack.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Hypercasual::Core {

blob::AudioClipPtr AudioPack::SelectedAudioClip() const {
    if (audioClips.empty()) return nullptr;
    return audioClips[std::size_t(std::clamp(selectedAudioClipIndex, 0, int(audioClips.size()) - 1))];
}

blob::AudioClipPtr AudioPack::Step(int delta, bool loop) {
    const int count = int(audioClips.size());
    if (count == 0) return nullptr;
    const int next = selectedAudioClipIndex + delta;
    // Adding count keeps the index from going negative, as % takes the sign of its left operand:
    // with 3 clips, Previous at 0 gives (-1 % 3 + 3) % 3 = 2, or 0 without loop.
    selectedAudioClipIndex = loop ? (next % count + count) % count : std::clamp(next, 0, count - 1);
    return audioClips[std::size_t(selectedAudioClipIndex)];
}

blob::AudioClipPtr AudioPack::Next(bool loop) { return Step(+1, loop); }
blob::AudioClipPtr AudioPack::Previous(bool loop) { return Step(-1, loop); }

blob::AudioClipPtr AudioPack::GetRandom() const {
    if (audioClips.empty()) return nullptr;
    return audioClips[std::size_t(blob::Random::Shared().Range(0, int(audioClips.size())))];
}

}  // namespace Hypercasual::Core
