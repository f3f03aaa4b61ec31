#pragma once
// The game's sound effects, synthesised at start-up: the game ships no recorded sound.
// Each sound has a few variants (pitch and timbre) so repeats do not tire the ear. All are
// mono at SAMPLE_RATE, start and end at silence and peak well below full scale.
#include "engine/audio/AudioClip.h"

namespace blob {

class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int PLOP_VARIANTS = 4;
    static constexpr int DROP_VARIANTS = 3;
    static constexpr int COLLECT_VARIANTS = 3;
    static constexpr int UNLOCK_VARIANTS = 2;

    // A soft, wet plop with a rising pitch: two blobs becoming one.
    static AudioClipPtr Plop(int variant);
    // A round falling "bloop" with a breath of air: a blob leaving the launcher.
    static AudioClipPtr Drop(int variant);
    // A quick rising bell arpeggio with glitter on top: points arriving.
    static AudioClipPtr Collect(int variant);
    // A latch clack followed by a ringing major arpeggio: a door lock opening.
    static AudioClipPtr Unlock(int variant);
};

}  // namespace blob
