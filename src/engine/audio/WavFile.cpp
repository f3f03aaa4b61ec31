/*
 * Writes a 44-byte header followed by the samples as 16-bit PCM. The sizes come from the frame
 * count before any sample is written, so the header needs no patching later.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace blob {

namespace {
// Shifting puts the low byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::ofstream& f, std::uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}
}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path, std::string* error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot open '" + path + "' for writing";
        return false;
    }
    const auto rate = std::uint32_t(clip.SampleRate());
    const auto bytes = std::uint32_t(clip.FrameCount() * 2);
    f.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes plus the data, so 100 frames give 236.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, rate);
    Put32(f, rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (float s : clip.Samples()) {
        // NaN has to go before the clamp, which would let it through to lround. Scaling by 32767
        // keeps both +1 and -1 within 16 bits.
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        Put16(f, std::uint16_t(std::int16_t(std::lround(clamped * 32767.0f))));
    }
    if (!f) {
        if (error) *error = "writing '" + path + "' failed";
        return false;
    }
    return true;
}

}  // namespace blob
