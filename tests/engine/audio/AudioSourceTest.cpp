/*
 * Plays clips through AudioSource components in a headless app and checks what is heard, what
 * counts as playing and what the play log records. Time passes only through t.Frames, at 60 frames
 * a second, which moves the connected AudioSystem and its mixer along. The expected peaks come
 * from Tone's constant 0.25 multiplied by the volumes in force.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestApp.h"

namespace blob {
namespace {

AudioClipPtr Tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * 48000), 0.25f);
    // Silent ends let a tone start without a step; the length must come to at least one sample for
    // front and back to exist.
    s.front() = s.back() = 0;
    return std::make_shared<AudioClip>(name, 48000, std::move(s));
}

// A headless app whose audio system has no device: it advances with the frames.
struct AudioSourceTest : ::testing::Test {
    test::TestApp t;
    // Declared after the app, so it is destroyed first, while the sources in the scene still
    // exist. The last test covers that order.
    AudioSystem audio;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    void SetUp() override {
        audio.Connect(t.app());
        Node* n = t.scene().CreateNode("SoundManager");
        effects = n->AddComponent<AudioSource>();
        music = n->AddComponent<AudioSource>();
        music->SetClip(Tone("song", 1.0f));
        music->SetLoop(true);
    }
};

TEST_F(AudioSourceTest, OneShotsPlayOverLoopingMusicEndOnTimeAndAreLogged) {
    music->Play();
    effects->PlayOneShot(Tone("plop", 0.1f), 0.5f);
    effects->PlayOneShot(Tone("plop", 0.1f));
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 3);
    t.Frames(3);  // 50 ms
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 3);
    // 0.25 + 0.125 + 0.25 = 0.625, while no two of the three could exceed 0.5.
    EXPECT_GT(audio.Mixer().LastPeak(), 0.5f);  // all three are heard together
    t.Frames(6);  // 150 ms: the one-shots are over, the music goes on
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 1);
    EXPECT_TRUE(music->IsPlaying());
    t.Frames(60);  // past the end of the 1 s song: it loops
    EXPECT_TRUE(music->IsPlaying());
    // 3 + 6 + 60 = 69 frames are 1.15 s, which is 0.15 s into the second pass.
    EXPECT_NEAR(music->PlaybackTime(), 69.0f / 60.0f - 1.0f, 0.002f);

    const AudioPlayLog& log = audio.PlayLog();
    EXPECT_EQ(log.Total(), 3);
    EXPECT_EQ(log.Count("plop"), 2);
    // Looping round doesn't count as another play.
    EXPECT_EQ(log.Count("song"), 1);
    EXPECT_TRUE(log.Records()[0].loop);
    EXPECT_FALSE(log.Records()[0].oneShot);
    EXPECT_TRUE(log.Records()[1].oneShot);
    EXPECT_FLOAT_EQ(log.Records()[1].gain, 0.5f);
    EXPECT_EQ(log.Records()[1].source, "SoundManager");
}

TEST_F(AudioSourceTest, MuteVolumeAndStopActOnWhatTheSourcePlays) {
    music->SetVolume(0.4f);
    music->Play();
    t.Frames(2);
    // Volume 0.4 times the tone's 0.25.
    EXPECT_NEAR(audio.Mixer().LastPeak(), 0.1f, 1e-4f);
    music->SetMute(true);
    effects->SetMute(true);
    effects->PlayOneShot(Tone("plop", 0.5f));
    t.Frames(2);
    EXPECT_EQ(audio.Mixer().LastPeak(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());  // a muted source keeps its place in the song
    EXPECT_FALSE(audio.PlayLog().Last()->audible);

    music->SetMute(false);
    music->FadeVolume(0.0f, 0.5f);
    // Volume gives the fade's target at once, not the level heard at the moment.
    EXPECT_EQ(music->Volume(), 0.0f);
    // 15 of the fade's 30 frames bring the volume from 0.4 to 0.2, so the peak is 0.2 * 0.25 =
    // 0.05. The plop is still muted and adds nothing.
    t.Frames(15);  // half way through the fade
    EXPECT_NEAR(audio.Mixer().LastPeak(), 0.05f, 0.005f);
    music->SetVolume(7);  // clamped
    EXPECT_EQ(music->Volume(), 1.0f);

    music->Stop(0.2f);
    EXPECT_FALSE(music->IsPlaying());
    // 20 frames outlast the 0.2 s fade. The plop is over as well: 2 + 15 + 20 frames have passed
    // since it began, and its 0.5 s is 30.
    t.Frames(20);
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 0);
    EXPECT_EQ(audio.Mixer().LastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsItsSoundsAndPlayWithoutClipDoesNothing) {
    music->Play();
    effects->PlayOneShot(Tone("plop", 1.0f));
    music->SetEnabled(false);
    EXPECT_FALSE(music->IsPlaying());
    // Both sources sit on one node, yet disabling one leaves the other's sound alone.
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 1);
    effects->GetNode().SetActive(false);
    EXPECT_EQ(audio.Mixer().PlayingVoices(), 0);

    music->SetEnabled(true);
    music->SetClip(nullptr);
    music->Play();
    EXPECT_FALSE(music->IsPlaying());
    // The song and the plop; the Play without a clip leaves no record.
    EXPECT_EQ(audio.PlayLog().Total(), 2);
}

TEST(AudioSystemTest, SourcesOutlivingTheirSystemFallBackToSilence) {
    test::TestApp t;
    AudioSource* source = t.scene().CreateNode("s")->AddComponent<AudioSource>();
    {
        AudioSystem audio;
        audio.Connect(t.app());
        source->SetClip(Tone("song", 1.0f));
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(&AudioSystem::Current(), &audio);
    }
    // The system is gone: the source talks to the silent stand-in and nothing breaks.
    EXPECT_FALSE(source->IsPlaying());
    source->Stop();
    source->Play();
    source->PlayOneShot(Tone("plop", 0.1f));
    EXPECT_GE(AudioSystem::Current().PlayLog().Count("plop"), 1);
    // The app must keep running frames after the system connected to it has been destroyed.
    t.Frames(2);
}

}  // namespace
}  // namespace blob
