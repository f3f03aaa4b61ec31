// The framework's audio channels: stored mute flags applied on creation, the gaps
// between one-shots, cross-fades and the pack cursor.
#include "framework/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestApp.h"

namespace Hypercasual::Core {
namespace {

using namespace blob;

// The sample count is 48000 times the seconds, so the default of 0.5 gives 24000 samples, each
// 0.1. The name is what the play log counts by.
AudioClipPtr Clip(const char* name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, 48000, std::vector<float>(std::size_t(48000 * seconds), 0.1f));
}

// The app is declared before the audio system, so the audio system is destroyed first, while the
// app it is connected to still exists.
class AudioManagerTest : public ::testing::Test {
protected:
    test::TestApp t;
    AudioSystem audio;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;

    AudioManagerTest() { audio.Connect(t.app()); }

    AudioManager* Make() {
        // The manager wakes when this scope closes on return, so both sources and both gaps are
        // already set by then.
        Scene::BuildScope build(t.scene());
        Node* node = t.scene().CreateNode("AudioManager");
        music = t.scene().CreateNode("music", node)->AddComponent<AudioSource>();
        sfx = t.scene().CreateNode("sfx", node)->AddComponent<AudioSource>();
        auto* manager = node->AddComponent<AudioManager>();
        manager->musicAudioSource = music;
        manager->sfxAudioSource = sfx;
        manager->allAudioMinTimeBetweenPlayback = 0.05f;
        manager->oneAudioMinTimeBetweenPlayback = 0.5f;
        return manager;
    }
};

TEST_F(AudioManagerTest, StoredFlagsAreAppliedOnCreationAndWrittenBack) {
    // The flag has to be in the store before Make(), because the manager reads it as it is
    // created.
    t.store().SetInt("MusicMuted", 1);
    AudioManager* manager = Make();
    EXPECT_TRUE(manager->MusicMuted());
    EXPECT_TRUE(music->Mute());
    EXPECT_FALSE(manager->SFXMuted());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(t.store().GetInt("SFXMuted", -1), 0) << "the absent key is written as 0";
    manager->ToggleMute(AudioManager::AudioType::Music);
    EXPECT_FALSE(music->Mute());
    EXPECT_EQ(t.store().GetInt("MusicMuted", -1), 0);
    manager->Mute(static_cast<AudioManager::AudioType>(7));  // not a channel: nothing
    EXPECT_FALSE(manager->MusicMuted());
    EXPECT_FALSE(manager->SFXMuted());
}

TEST_F(AudioManagerTest, OneShotsKeepTheirGapsOnRealTime) {
    AudioManager* manager = Make();
    t.Frame();
    const AudioClipPtr a = Clip("a"), b = Clip("b");
    EXPECT_TRUE(manager->PlayOneShotSFX(a));
    EXPECT_FALSE(manager->PlayOneShotSFX(b)) << "within the gap between any two";
    // Four frames at 60 per second are past the 0.05 s gap between any two clips but well short of
    // the 0.5 s gap for the same clip.
    t.Frames(4);  // 0.067 s
    EXPECT_FALSE(manager->PlayOneShotSFX(a)) << "the same clip waits its own, longer gap";
    EXPECT_TRUE(manager->PlayOneShotSFX(b));
    t.Frames(30);  // past 0.5 s since a
    EXPECT_TRUE(manager->PlayOneShotSFX(a));
    // Refused calls leave no trace in the log: three calls for a count 2, two calls for b count 1.
    EXPECT_EQ(audio.PlayLog().Count("a"), 2);
    EXPECT_EQ(audio.PlayLog().Count("b"), 1);
}

TEST_F(AudioManagerTest, CrossFadeToASilentSourceStartsAtOnceAndOnlyFadesIn) {
    AudioManager* manager = Make();
    t.Frame();
    manager->PlayFading(music, 1.0f, Clip("song", 3), 0, 0.8f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip()->Name(), "song");
    EXPECT_LT(music->Volume(), 0.05f);
    t.Frames(15);
    // These bounds rule out a fade-in spread over the whole second: a linear one would be at 0.2
    // after 15 frames (0.25 s) and would not have reached 0.8 by frame 45 (0.75 s).
    EXPECT_GT(music->Volume(), 0.3f);
    EXPECT_LT(music->Volume(), 0.8f);
    t.Frames(30);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    EXPECT_FALSE(manager->IsFading());
}

TEST_F(AudioManagerTest, CrossFadeFromAPlayingSourceFadesOutFirstAndANewOneTakesOver) {
    AudioManager* manager = Make();
    // Started on the source itself, so the fade finds something playing and has to lower it before
    // changing the clip.
    music->SetClip(Clip("old", 5));
    music->SetVolume(1);
    music->Play();
    t.Frame();
    manager->PlayFading(music, 1.0f, Clip("new", 5), 0, 1.0f);
    t.Frames(15);
    EXPECT_EQ(music->Clip()->Name(), "old");
    EXPECT_LT(music->Volume(), 0.9f);
    // Issued while the old clip is still fading out. The 30 frames that follow (0.5 s) are more
    // than this fade's 0.2 s.
    manager->PlayFading(music, 0.2f, Clip("newer", 5), 0, 1.0f);
    t.Frames(30);
    EXPECT_EQ(music->Clip()->Name(), "newer");
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(audio.PlayLog().Count("new"), 0) << "the first fade was stopped";
}

TEST(AudioPackTest, CursorWrapsWithLoopAndStopsAtTheEndsWithout) {
    AudioPack pack(nullptr, {Clip("0"), Clip("1"), Clip("2")});
    EXPECT_EQ(pack.SelectedAudioClip()->Name(), "0");
    EXPECT_EQ(pack.Previous(true)->Name(), "2");
    EXPECT_EQ(pack.Next(true)->Name(), "0");
    EXPECT_EQ(pack.Previous(false)->Name(), "0");
    // From 0, two steps reach the last index, 2, and the third call stays there and returns the
    // same clip.
    pack.Next(false);
    pack.Next(false);
    EXPECT_EQ(pack.Next(false)->Name(), "2");
    pack.Reset();
    EXPECT_EQ(pack.SelectedIndex(), 0);
    EXPECT_EQ(AudioPack().Next(true), nullptr);
}

}  // namespace
}  // namespace Hypercasual::Core
