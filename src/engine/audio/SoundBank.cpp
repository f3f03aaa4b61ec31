/*
 * Builds sets of clips by name on demand and keeps them in one shared bank. Clips searches the map
 * and runs Make only on a miss, where each name is tied to its synthesis function and variant
 * count. Make and SetNames hold separate lists of names, so a new set has to go into both.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace blob {

namespace {
std::vector<AudioClipPtr> Variants(AudioClipPtr (*make)(int), int count) {
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < count; ++i) clips.push_back(make(i));
    return clips;
}

std::vector<AudioClipPtr> Make(std::string_view set) {
    if (set == "PlopFuse") return Variants(&SoundSynth::Plop, SoundSynth::PLOP_VARIANTS);
    if (set == "BlobDrop") return Variants(&SoundSynth::Drop, SoundSynth::DROP_VARIANTS);
    if (set == "CollectDrops") return Variants(&SoundSynth::Collect, SoundSynth::COLLECT_VARIANTS);
    if (set == "Unlock") return Variants(&SoundSynth::Unlock, SoundSynth::UNLOCK_VARIANTS);
    if (set == "Music") return {MusicSynth::MusicLoop()};
    return {};
}
}  // namespace

SoundBank& SoundBank::Shared() {
    static SoundBank bank;
    return bank;
}

const std::vector<std::string>& SoundBank::SetNames() {
    static const std::vector<std::string> names{"PlopFuse", "BlobDrop", "CollectDrops", "Unlock", "Music"};
    return names;
}

const std::vector<AudioClipPtr>& SoundBank::Clips(std::string_view set) {
    auto it = m_sets.find(set);
    if (it != m_sets.end()) return it->second;
    std::vector<AudioClipPtr> clips = Make(set);
    if (clips.empty()) Log::Error("SoundBank: no sound set named '{}'", set);
    // An unknown name is stored too, as an empty set, so its error is logged once. Inserting into
    // a std::map moves no elements, so references handed out earlier stay valid.
    return m_sets.emplace(std::string(set), std::move(clips)).first->second;
}

}  // namespace blob
