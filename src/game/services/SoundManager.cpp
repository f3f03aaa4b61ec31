/*
 * Maps each effect type to its clips, picks one at random per play, and keeps the two player
 * switches in Prefs. OnCreate collects the node's sources and the authored sets, then Start reads
 * the switches and starts the music. Effects check the cached m_IsSoundActive, which is false
 * until a switch read or set fills it, while the music switch is read from Prefs when asked.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

// A switch the player has not touched yet follows the remote `Sounds` switch; with it on,
// the first read stores 1 so the default is fixed from then on.
bool ReadSoundSwitch(const char* key) {
    // A stored 0 also counts as touched: it gives false without a look at the remote switch.
    if (Prefs::HasKey(key)) return Prefs::GetInt(key) == 1;
    // Nothing is stored here when the remote switch is off, so the next read asks it again.
    if (!RemoteConfigLoader::AbTestConfig().Sounds) return false;
    Prefs::SetInt(key, 1);
    return true;
}

}  // namespace

std::vector<SoundManager::AudioData> SoundManager::SynthesisedEffects() {
    const std::pair<SoundClipType, const char*> sets[] = {{SoundClipType::PlopFuse, "PlopFuse"},
                                                          {SoundClipType::BlobDrop, "BlobDrop"},
                                                          {SoundClipType::CollectDrops, "CollectDrops"},
                                                          {SoundClipType::Unlock, "Unlock"}};
    std::vector<AudioData> out;
    for (const auto& [type, name] : sets) out.push_back({type, SoundBank::Shared().Clips(name)});
    return out;
}

AudioClipPtr SoundManager::SynthesisedMusic() { return SoundBank::Shared().Music(); }

void SoundManager::OnCreate() {
    std::vector<AudioSource*> sources;
    GetNode().GetComponents(sources);
    if (sources.size() >= 1) m_SoundSource = sources[0];
    if (sources.size() >= 2) m_MusicSource = sources[1];
    if (!m_MusicSource) Log::Warn("SoundManager on '{}' needs two audio sources (effects, music)", GetNode().Name());
    // A second set of the same type replaces the first rather than adding to it.
    for (const AudioData& set : audioData) clips[set.ClipType] = set.Clips;
}

void SoundManager::Start() {
    if (Instance() != this) return;  // a later copy; its node goes at the end of the frame
    m_IsSoundActive = IsSoundActive();
    if (!m_MusicSource) return;
    m_MusicSource->SetClip(musicData);
    m_MusicSource->SetLoop(true);
    if (IsMusicActive()) m_MusicSource->Play();
}

bool SoundManager::IsSoundActive() {
    m_IsSoundActive = ReadSoundSwitch(IS_SOUND_ACTIVE_KEY);
    return m_IsSoundActive;
}

void SoundManager::SetIsSoundActive(bool on) {
    Prefs::SetInt(IS_SOUND_ACTIVE_KEY, on ? 1 : 0);
    m_IsSoundActive = on;
}

bool SoundManager::IsMusicActive() { return ReadSoundSwitch(IS_MUSIC_ACTIVE_KEY); }

void SoundManager::SetIsMusicActive(bool on) {
    Prefs::SetInt(IS_MUSIC_ACTIVE_KEY, on ? 1 : 0);
    if (!m_MusicSource) return;
    if (!on) {
        m_MusicSource->Stop(0.3f);
    } else if (!m_MusicSource->IsPlaying()) {
        m_MusicSource->SetClip(musicData);
        m_MusicSource->Play(0.3f);
    }
}

void SoundManager::PlaySound(SoundClipType type) {
    if (!m_IsSoundActive || !m_SoundSource) return;
    const auto it = clips.find(type);
    if (it == clips.end() || it->second.empty()) {
        Log::Warn("SoundManager: no clips for sound type {}", static_cast<int>(type));
        return;
    }
    const double now = Time::UnscaledTimeD();
    const auto index = static_cast<std::size_t>(type);
    // Types 0 to 4 have a slot; a value beyond the array would play without the limit.
    if (index < lastStart.size()) {
        // A skipped play leaves lastStart alone, so a steady stream is thinned, not muted: after a
        // start at 10.00 s, 10.04 is dropped and 10.07 plays. The initial -1e9 lets the first play
        // through.
        if (now - lastStart[index] < MIN_RETRIGGER_SECONDS) return;
        lastStart[index] = now;
    }
    const std::vector<AudioClipPtr>& set = it->second;
    m_SoundSource->PlayOneShot(set[std::size_t(Random::Shared().Range(0, int(set.size())))]);
}
