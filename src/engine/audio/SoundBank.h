#pragma once
// The game's synthesised clips by set name, each set the variants of one sound:
// "PlopFuse", "BlobDrop", "CollectDrops", "Unlock" and "Music" (one looping clip).
// A set is synthesised on first use and kept for the run; an unknown name logs and
// gives an empty set.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace blob {

class SoundBank {
public:
    static SoundBank& Shared();

    const std::vector<AudioClipPtr>& Clips(std::string_view set);
    AudioClipPtr Music() { return Clips("Music").front(); }
    static const std::vector<std::string>& SetNames();

private:
    std::map<std::string, std::vector<AudioClipPtr>, std::less<>> m_sets;
};

}  // namespace blob
