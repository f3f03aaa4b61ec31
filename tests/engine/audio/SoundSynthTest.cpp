#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundBank.h"

namespace blob {
namespace {

float MaxAbs(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, std::abs(s[i]));
    return m;
}

double Mean(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += x;
    return sum / double(s.size());
}

TEST(SoundSynthTest, EffectsAreAudibleUnclippedAndStartAndEndInSilence) {
    const struct {
        const char* set;
        std::size_t variants;
    } sets[] = {{"PlopFuse", 4}, {"BlobDrop", 3}, {"CollectDrops", 3}, {"Unlock", 2}};
    for (const auto& set : sets) {
        const auto& clips = SoundBank::Shared().Clips(set.set);
        ASSERT_EQ(clips.size(), set.variants) << set.set;
        for (const AudioClipPtr& clip : clips) {
            SCOPED_TRACE(clip->Name());
            const std::vector<float>& s = clip->Samples();
            const std::size_t ms = std::size_t(clip->SampleRate() / 1000);
            EXPECT_EQ(clip->SampleRate(), 48000);
            EXPECT_GT(clip->Length(), 0.2f);
            EXPECT_GT(clip->Rms(), 0.05f);
            EXPECT_GE(clip->Peak(), 0.5f);
            EXPECT_LE(clip->Peak(), 0.8f);  // room for several at once below the limiter
            EXPECT_LT(std::abs(Mean(s)), 0.002);
            // No click: the first and last milliseconds rise from and fall to silence.
            EXPECT_LT(std::abs(s.front()), 1e-4f);
            EXPECT_LT(std::abs(s.back()), 1e-4f);
            EXPECT_LT(MaxAbs(s, 0, ms / 2), 0.1f * clip->Peak());
            EXPECT_LT(MaxAbs(s, s.size() - ms, s.size()), 0.01f * clip->Peak());
            for (float x : s) ASSERT_TRUE(std::isfinite(x));
        }
        // Variants are different sounds, not copies.
        for (std::size_t i = 1; i < clips.size(); ++i) {
            EXPECT_NE(clips[i]->Name(), clips[0]->Name());
            EXPECT_NE(clips[i]->Samples(), clips[0]->Samples());
        }
    }
}

TEST(SoundSynthTest, MusicLoopsOnWholeBarsWithoutAStepAtTheSeam) {
    const AudioClipPtr music = SoundBank::Shared().Music();
    const std::vector<float>& s = music->Samples();
    ASSERT_EQ(s.size(), std::size_t(MusicSynth::LOOP_SAMPLES));
    EXPECT_FLOAT_EQ(music->Length(), 8 * 4 * 60.0f / 100.0f);
    EXPECT_GT(music->Rms(), 0.05f);
    EXPECT_LE(music->Peak(), 0.55f);  // under the effects
    EXPECT_LT(std::abs(Mean(s)), 0.001);

    // Across the seam the wave curves no more than it typically does anywhere: a loop
    // whose tails were cut would show a step there many times the median curvature.
    const std::size_t n = s.size();
    std::vector<float> curvature;
    for (std::size_t i = 2; i < n; ++i) curvature.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    std::nth_element(curvature.begin(), curvature.begin() + std::ptrdiff_t(curvature.size() / 2), curvature.end());
    const float median = curvature[curvature.size() / 2];
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), median);
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), median);

    // Not a drone: the loudness moves with the beat (kick and clap every beat).
    const std::size_t beat = MusicSynth::SAMPLES_PER_BEAT;
    const float onBeat = MaxAbs(s, 0, beat / 8), offBeat = MaxAbs(s, beat * 3 / 4 - beat / 16, beat * 3 / 4);
    EXPECT_GT(onBeat, 1.5f * offBeat);
}

TEST(SoundSynthTest, UnknownSetIsEmptyAndSetsAreBuiltOnce) {
    EXPECT_TRUE(SoundBank::Shared().Clips("NoSuchSound").empty());
    EXPECT_EQ(SoundBank::Shared().Clips("PlopFuse")[0], SoundBank::Shared().Clips("PlopFuse")[0]);
}

}  // namespace
}  // namespace blob
