/*
 * Mute changes pass through SetMuted, which updates the flag, the stored preference and the source
 * together. One-shots must clear two time gates before they reach a source, while playlists call
 * the source directly and neither obey those gates nor count towards them. Cross-fades run as a
 * routine whose single handle is shared by both channels, so starting a fade on one stops a fade
 * on the other.
 */
#include "framework/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"

namespace Hypercasual::Core {

void AudioManager::OnCreate() {
    // A stored value other than 1, or none at all, counts as not muted.
    if (blob::Prefs::GetInt(MUSIC_MUTED_KEY, 0) == 1) Mute(AudioType::Music);
    else UnMute(AudioType::Music);
    if (blob::Prefs::GetInt(SFX_MUTED_KEY, 0) == 1) Mute(AudioType::SFX);
    else UnMute(AudioType::SFX);
}

blob::AudioSource* AudioManager::Source(AudioType type) const {
    switch (type) {
        case AudioType::Music: return musicAudioSource;
        case AudioType::SFX: return sfxAudioSource;
    }
    return nullptr;
}

void AudioManager::SetMuted(AudioType type, bool muted) {
    const char* key = nullptr;
    if (type == AudioType::Music) {
        musicMuted = muted;
        key = MUSIC_MUTED_KEY;
    } else if (type == AudioType::SFX) {
        sfxMuted = muted;
        key = SFX_MUTED_KEY;
    } else {
        return;
    }
    // Stored before the source is looked up, so a channel without a source still remembers its
    // setting.
    blob::Prefs::SetInt(key, muted ? 1 : 0);
    if (blob::AudioSource* s = Source(type)) s->SetMute(muted);
}

void AudioManager::ToggleMute(AudioType type) {
    const bool muted = type == AudioType::Music ? musicMuted : sfxMuted;
    if (muted) UnMute(type);
    else Mute(type);
}

// ---------------------------------------------------------------- one-shots

bool AudioManager::RecentlyPlayed(const blob::AudioClip* clip, double now) {
    // Expired entries are dropped on each query, so the list stays short without any separate
    // cleanup.
    std::erase_if(recentlyPlayedAudioClips, [now](const RecentClip& r) { return r.until <= now; });
    return std::any_of(recentlyPlayedAudioClips.begin(), recentlyPlayedAudioClips.end(),
                       [clip](const RecentClip& r) { return r.clip == clip; });
}

bool AudioManager::PlayOneShot(const blob::AudioClipPtr& clip, AudioType type, float volumeScale) {
    blob::AudioSource* source = Source(type);
    if (!clip || !source) return false;
    const double now = blob::Time::UnscaledTimeD();
    // Refused calls return before the timestamps change, so repeated requests do not prolong the
    // gap: with 0.05 s, a play at 10.00 blocks one at 10.03 but not one at 10.06. anyPlayed keeps
    // the initial lastPlaybackTime of 0 from counting as a play.
    if (anyPlayed && now - lastPlaybackTime < allAudioMinTimeBetweenPlayback) return false;
    if (RecentlyPlayed(clip.get(), now)) return false;
    lastPlaybackTime = now;
    anyPlayed = true;
    source->PlayOneShot(clip, volumeScale);
    recentlyPlayedAudioClips.push_back({clip.get(), now + oneAudioMinTimeBetweenPlayback});
    return true;
}

bool AudioManager::PlayOneShot(const blob::AudioClipPtr& clip, AudioType type) {
    blob::AudioSource* source = Source(type);
    return source && PlayOneShot(clip, type, source->Volume());
}

// ---------------------------------------------------------------- cross-fades and playlists

void AudioManager::PlayFading(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip, float delayTime,
                              float volumeScale) {
    if (!source) return;
    // The old fade must stop first, or two routines could set the volume of one source in the same
    // frames and both switch its clip.
    StopRoutine(playFadingProcess);
    playFadingProcess = StartRoutine(Fade(source, fadeTime, std::move(clip), delayTime, volumeScale));
}

void AudioManager::PlayFading(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip) {
    if (source) PlayFading(source, fadeTime, std::move(clip), 0, source->Volume());
}

void AudioManager::PlayFading(AudioType type, float fadeTime, blob::AudioClipPtr clip) {
    PlayFading(Source(type), fadeTime, std::move(clip));
}

blob::Routine AudioManager::Fade(blob::AudioSource* source, float fadeTime, blob::AudioClipPtr clip, float delayTime,
                                 float volumeScale) {
    const float half = fadeTime * 0.5f;
    // Starting the clock at 1 - volumeScale shortens the fade of a quieter target.
    float clock = 1 - volumeScale;
    if (source->IsPlaying()) {
        const float from = source->Volume();
        // With fadeTime 2 and volumeScale 0.75, half is 1 and the clock starts at 0.25, so the
        // fade-out lasts about 0.75 s and its first step already sets 75% of the old volume.
        while (clock <= half) {
            source->SetVolume(from + (0 - from) * (half > 0 ? clock / half : 1));
            clock += blob::Time::UnscaledDeltaTime();
            co_await blob::NextFrame();
        }
        if (delayTime > 0) co_await blob::WaitRealtime(delayTime);
    }
    source->Stop();
    source->SetClip(std::move(clip));
    source->Play();
    clock = 0;
    while (clock <= half) {
        // With fadeTime 0 the loop still runs once, and the guard gives 1 instead of dividing zero
        // by zero.
        source->SetVolume(volumeScale * (half > 0 ? clock / half : 1));
        clock += blob::Time::UnscaledDeltaTime();
        co_await blob::NextFrame();
    }
    // The loop's last step usually falls a little short of half, so the target volume is set
    // exactly here.
    source->SetVolume(volumeScale);
}

// The handle is not kept, so a second call adds a playlist beside the first.
void AudioManager::PlayAudioPack(AudioPack& pack, AudioType type) { StartRoutine(Playlist(pack, type)); }

blob::Routine AudioManager::Playlist(AudioPack& pack, AudioType type) {
    for (;;) {
        // Next moves the cursor before reading, so a fresh pack of three plays indices 1, 2, 0 and
        // so on.
        blob::AudioClipPtr clip = pack.Next(true);
        blob::AudioSource* source = Source(type);
        if (!clip || !source) co_return;
        source->PlayOneShot(clip, source->Volume());
        co_await blob::WaitRealtime(clip->Length() + 1.0f);
    }
}

}  // namespace Hypercasual::Core
