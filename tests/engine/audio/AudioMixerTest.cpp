/*
 * Drives an AudioMixer by hand and compares the samples it produces with values worked out on
 * paper, so no sound device takes part. Sounds are started on buses through Play, then the Mix
 * helper renders a chosen number of frames. Each call carries on where the last one ended, which
 * makes the order and length of the calls part of what a test expects. Clips hold constant or tiny
 * repeating values, so any gain, ramp or sum can be read directly from the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace blob {
namespace {

constexpr int RATE = 48000;
constexpr int SMOOTH = int(AudioMixer::SMOOTHING_SECONDS * RATE);  // frames of the anti-click ramp

// Silent first frame, like every real one-shot, so it plays without the anti-click ramp.
AudioClipPtr Constant(const char* name, float value, int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames), value);
    // Needs at least one frame, as the first sample is written without a check.
    s[0] = 0;
    return std::make_shared<AudioClip>(name, RATE, std::move(s));
}

// Mixes `frames` and returns the left channel, checking that right equals left.
std::vector<float> Mix(AudioMixer& m, int frames) {
    // The mixer writes interleaved stereo, left then right, so the buffer holds two floats per
    // frame and frame i starts at index 2 * i.
    std::vector<float> stereo(std::size_t(2 * frames));
    m.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[std::size_t(i)] = stereo[std::size_t(2 * i)];
        EXPECT_EQ(stereo[std::size_t(2 * i)], stereo[std::size_t(2 * i + 1)]);
    }
    return left;
}

// GoogleTest builds a new fixture for each test, so voices, bus gains and mutes don't carry over
// from one to the next.
struct MixerFixture : ::testing::Test {
    AudioMixer mixer{RATE};
    // Starts at 0 so that it plays without the anti-click ramp; loops 0,1,2,3 hundredths.
    AudioClipPtr music = std::make_shared<AudioClip>("music", RATE, std::vector<float>{0.0f, 0.01f, 0.02f, 0.03f});
    AudioMixer::VoiceId PlayMusic(int bus) {
        AudioMixer::PlayParams p;
        p.clip = music;
        p.bus = bus;
        p.loop = true;
        return mixer.Play(p);
    }
    AudioMixer::VoiceId PlayOnce(AudioClipPtr clip, int bus, float gain = 1) {
        AudioMixer::PlayParams p;
        p.clip = std::move(clip);
        p.bus = bus;
        p.gain = gain;
        return mixer.Play(p);
    }
};

TEST_F(MixerFixture, TwoOneShotsOverLoopingMusicSumSampleExactly) {
    const int musicBus = mixer.AcquireBus(0.5f);
    const int sfxBus = mixer.AcquireBus();
    const auto m = PlayMusic(musicBus);
    const auto a = PlayOnce(Constant("a", 0.1f, 100), sfxBus);
    // The voice gain multiplies the sample: 0.2 * 0.5 gives the 0.1 that inB adds below.
    const auto b = PlayOnce(Constant("b", 0.2f, 50), sfxBus, 0.5f);
    const std::vector<float> out = Mix(mixer, 300);
    for (int i = 0; i < 300; ++i) {
        const bool inA = i > 0 && i < 100, inB = i > 0 && i < 50;
        // At frame 10 the loop is at sample 2, so the sum is 0.5 * 0.01 * 2 + 0.1 + 0.1 = 0.21.
        // Frame 0 holds music alone, because both one-shots begin with a zero sample. From frame
        // 50 on b has dropped out, and from frame 100 on a has too.
        const float expected = 0.5f * 0.01f * float(i % 4) + (inA ? 0.1f : 0.0f) + (inB ? 0.1f : 0.0f);
        ASSERT_NEAR(out[std::size_t(i)], expected, 1e-6f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(m));
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    EXPECT_EQ(mixer.PlayingVoices(), 1);
    // 300 frames are 75 whole passes over the four-sample loop, so the expected position is back
    // at 0.
    EXPECT_NEAR(mixer.PlaybackTime(m), float(300 % 4) / RATE, 1e-7f);
}

TEST_F(MixerFixture, VolumeMuteAndFadesRampWithoutJumpsAndKeepPlaying) {
    const int bus = mixer.AcquireBus();
    const auto v = PlayOnce(Constant("tone", 0.4f, RATE * 2), bus);
    // Moves past the clip's silent first frame, so that the next mix starts from the steady 0.4.
    Mix(mixer, 10);

    mixer.SetBusGain(bus, 0.5f);  // a plain change still ramps over the smoothing time
    std::vector<float> out = Mix(mixer, SMOOTH + 10);
    EXPECT_GT(out[0], 0.39f);
    EXPECT_NEAR(out[std::size_t(SMOOTH / 2)], 0.3f, 0.01f);
    EXPECT_NEAR(out.back(), 0.2f, 1e-6f);
    // The ramp drops 0.2 over SMOOTH frames, so no neighbouring samples may differ by more than
    // one such step, plus rounding.
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::abs(out[i] - out[i - 1]), 0.2f / SMOOTH + 1e-6f);

    mixer.SetBusMuted(bus, true);
    out = Mix(mixer, SMOOTH + 10);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(v));  // muted, not stopped
    mixer.SetBusMuted(bus, false);
    out = Mix(mixer, SMOOTH + 10);
    // Back to 0.2 and not 0.4: the bus gain of 0.5 has to survive the mute.
    EXPECT_NEAR(out.back(), 0.2f, 1e-6f);

    mixer.SetBusGain(bus, 1.0f, 0.1f);  // a fade over 4800 frames
    out = Mix(mixer, 4800);
    EXPECT_NEAR(out[2400], 0.3f, 0.001f);
    EXPECT_NEAR(out.back(), 0.4f, 0.001f);

    mixer.Stop(v, 0.05f);
    EXPECT_FALSE(mixer.IsPlaying(v));  // at once, while the sound fades
    // The 0.05 s fade lasts 2400 frames, so frame 1200 is half way from 0.4 to 0. The ten extra
    // frames show that the voice is given up once the fade is over.
    out = Mix(mixer, 2400 + 10);
    EXPECT_NEAR(out[1200], 0.2f, 0.001f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST_F(MixerFixture, MasterMuteSilencesAndLoopThatStartsLoudRampsIn) {
    const auto loud = std::make_shared<AudioClip>("loud", RATE, std::vector<float>{0.5f, 0.5f});
    AudioMixer::PlayParams p;
    p.clip = loud;
    p.loop = true;
    mixer.Play(p);
    std::vector<float> out = Mix(mixer, SMOOTH + 1);
    EXPECT_LT(out[0], 0.01f);  // no step from silence to 0.5
    EXPECT_NEAR(out.back(), 0.5f, 1e-6f);
    mixer.SetMasterMuted(true);
    out = Mix(mixer, SMOOTH + 1);
    EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(MixerFixture, ManyLoudOneShotsAreLimitedBelowFullScale) {
    // Twelve voices at 0.7 would add up to 8.4, so the mix at frame 100 must land in the limiter's
    // curved part, above the knee and no higher than the ceiling.
    for (int i = 0; i < 12; ++i) PlayOnce(Constant("hit", 0.7f, 1000), AudioMixer::DEFAULT_BUS);
    const std::vector<float> out = Mix(mixer, 500);
    EXPECT_LE(out[100], AudioMixer::LIMITER_CEILING);
    EXPECT_GT(out[100], AudioMixer::LIMITER_KNEE);
    EXPECT_EQ(AudioMixer::SoftLimit(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::SoftLimit(-0.5f), -0.5f);
    EXPECT_LT(AudioMixer::SoftLimit(100.0f), 1.0f);
    EXPECT_GT(AudioMixer::SoftLimit(-100.0f), -1.0f);
    EXPECT_GT(AudioMixer::SoftLimit(1.0f), AudioMixer::SoftLimit(0.9f));  // still rises: no hard flat top
}

TEST_F(MixerFixture, WhenVoicesRunOutTheOldestOneShotGivesWayNotTheMusic) {
    const auto m = PlayMusic(AudioMixer::DEFAULT_BUS);
    std::vector<AudioMixer::VoiceId> shots;
    // The music already holds one voice, so this many shots ask for one voice too many. Constant
    // makes a new clip object on every call, unlike the next test, where all the pings share one
    // clip.
    for (int i = 0; i < AudioMixer::MAX_VOICES; ++i) shots.push_back(PlayOnce(Constant("s", 0.01f, RATE), AudioMixer::DEFAULT_BUS));
    EXPECT_TRUE(mixer.IsPlaying(m));
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));  // the first one-shot was replaced by the last
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_TRUE(mixer.IsPlaying(shots.back()));
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::MAX_VOICES);
}

// Thirty drops landing at once start one ping thirty times: only the newest few sound.
TEST_F(MixerFixture, OneClipStartedOverAndOverKeepsOnlyItsNewestVoices) {
    const auto m = PlayMusic(AudioMixer::DEFAULT_BUS);
    const AudioClipPtr ping = Constant("ping", 0.1f, RATE);
    const AudioClipPtr other = Constant("other", 0.1f, RATE);
    const auto keep = PlayOnce(other, AudioMixer::DEFAULT_BUS);
    std::vector<AudioMixer::VoiceId> pings;
    for (int i = 0; i < 30; ++i) pings.push_back(PlayOnce(ping, AudioMixer::DEFAULT_BUS));
    // With a cap of 4, for example, pings 26 to 29 would still play and 0 to 25 would not.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(mixer.IsPlaying(pings[std::size_t(i)]), i >= 30 - AudioMixer::MAX_VOICES_PER_CLIP) << i;
    EXPECT_TRUE(mixer.IsPlaying(keep));
    EXPECT_TRUE(mixer.IsPlaying(m));
    // The music may be at any of its four samples at the frame checked below, hence its midpoint
    // 0.015 with a tolerance of 0.016.
    const std::vector<float> out = Mix(mixer, SMOOTH * 4);
    // Once the replaced ones have faded: the newest pings, the other clip and the music
    // (0 to 0.03) are what sounds.
    EXPECT_NEAR(out[std::size_t(SMOOTH * 3)], 0.1f * (AudioMixer::MAX_VOICES_PER_CLIP + 1) + 0.015f, 0.016f);
}

TEST_F(MixerFixture, ReleasedBusStopsItsVoicesAndBadValuesAreIgnored) {
    const int bus = mixer.AcquireBus();
    const auto v = PlayOnce(Constant("s", 0.1f, RATE), bus);
    mixer.ReleaseBus(bus);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_EQ(mixer.Play({}), 0u);  // no clip: nothing plays
    const int other = mixer.AcquireBus();
    // A NaN or infinite gain would spread into the mixed sum, and even the clip's zero first
    // sample times infinity is NaN. Every sample is therefore checked, not just a few.
    mixer.SetBusGain(other, std::numeric_limits<float>::quiet_NaN());
    PlayOnce(Constant("s", 0.1f, RATE), other, std::numeric_limits<float>::infinity());
    const std::vector<float> out = Mix(mixer, SMOOTH * 2);
    for (float s : out) ASSERT_TRUE(std::isfinite(s));
}

}  // namespace
}  // namespace blob
