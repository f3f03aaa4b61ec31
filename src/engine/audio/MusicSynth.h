#pragma once
// The background music, synthesised: eight bars at 100 beats per minute in C major
// (C, Am, F, G twice) with a marimba-like tune and its echo, a warm pad, a bass line and
// soft kick, clap and shaker. Every note's tail that runs past the end is written over the
// start, so the clip loops seamlessly: its last sample leads into its first.
#include "engine/audio/AudioClip.h"

namespace blob {

class MusicSynth {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int BEATS_PER_MINUTE = 100;
    static constexpr int BARS = 8;
    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int SAMPLES_PER_BEAT = SAMPLE_RATE * 60 / BEATS_PER_MINUTE;
    static constexpr int LOOP_SAMPLES = SAMPLES_PER_BEAT * BEATS_PER_BAR * BARS;

    static AudioClipPtr MusicLoop();
};

}  // namespace blob
