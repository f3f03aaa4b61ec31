/*
 * Plays the gallery's sounds and reports them. A press wired up in BuildSounds ends in one of the
 * public methods, which acts on an audio source or the haptics service, logs the result and passes
 * a line to Show for the status label. OnCreate must have run before Play or ToggleMusic, since
 * both use the sources it creates.
 */
#include "app/GallerySoundBoard.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ports/haptics/Haptics.h"

namespace blob {

// Two sources, so fading out the music leaves one-shots alone, and the loop and volume settings
// apply to the music only.
void GallerySoundBoard::OnCreate() {
    effects = GetScene().CreateNode("Gallery Effects", NodePtr())->AddComponent<AudioSource>();
    music = GetScene().CreateNode("Gallery Music", NodePtr())->AddComponent<AudioSource>();
    music->SetLoop(true);
    music->SetVolume(0.6f);
}

void GallerySoundBoard::Play(std::string_view set) {
    const auto& clips = SoundBank::Shared().Clips(set);
    // Also guards the modulo below against a size of zero.
    if (clips.empty()) return;  // the bank has logged the unknown name
    // A set's first use creates its counter at 0. With three clips the presses play 0, 1, 2, 0;
    // the stored value may reach 3 and is wrapped on the next press.
    int& next = nextVariant[std::string(set)];
    const int variant = next % int(clips.size());
    next = variant + 1;
    effects->PlayOneShot(clips[std::size_t(variant)]);
    const int total = AudioSystem::Current().PlayLog().Total();
    Log::Info("gallery: played '{}' ({} of {}), {} plays in the log", clips[std::size_t(variant)]->Name(), variant + 1,
              clips.size(), total);
    Show(std::string(set) + "  ·  variant " + std::to_string(variant + 1) + " of " + std::to_string(clips.size()));
}

void GallerySoundBoard::ToggleMusic() {
    if (music->IsPlaying()) {
        music->Stop(0.5f);
        Log::Info("gallery: music stopped");
        Show("Music  ·  fading out");
        return;
    }
    music->SetClip(SoundBank::Shared().Music());
    music->Play(0.3f);
    Log::Info("gallery: played '{}' (looping), {} plays in the log", music->Clip()->Name(),
              AudioSystem::Current().PlayLog().Total());
    Show("Music  ·  looping, press again to stop");
}

// Answers false when asked before OnCreate has made the source.
bool GallerySoundBoard::MusicPlaying() const { return music && music->IsPlaying(); }

void GallerySoundBoard::Vibrate() {
    Haptics::Current().Play(HapticType::MediumImpact);
    Log::Info("gallery: vibration {}", HapticTypeName(HapticType::MediumImpact));
    Show("Vibrate  ·  MediumImpact");
}

void GallerySoundBoard::Show(const std::string& line) {
    if (status) status->SetText(line);
}

}  // namespace blob
