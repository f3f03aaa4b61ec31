#pragma once
// A gain that moves linearly to a target over a number of frames. The mixer reads it at
// any frame of a block in closed form, so several voices can share one bus ramp without
// stepping it per voice.
#include <algorithm>

namespace blob {

struct GainRamp {
    float value = 1, target = 1, step = 0;
    int remaining = 0;

    void Set(float to, int frames) {
        target = to;
        remaining = std::max(1, frames);
        step = (target - value) / float(remaining);
    }
    void Jump(float to) {
        value = target = to;
        step = 0;
        remaining = 0;
    }
    // The gain at frame i of the block that starts now.
    float At(int i) const { return i < remaining ? value + step * float(i) : target; }
    void Advance(int frames) {
        if (frames >= remaining) {
            value = target;
            remaining = 0;
        } else {
            value += step * float(frames);
            remaining -= frames;
        }
    }
    bool Settled() const { return remaining == 0; }
};

}  // namespace blob
