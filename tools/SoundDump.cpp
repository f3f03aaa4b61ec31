// Writes every synthesised sound as a WAV file and prints what it measures: level, edges,
// loop seam, brightness and a rough envelope, so the sounds can be judged without a game.
//
// Build (after the release build):
//   g++ -std=c++20 -O2 -Isrc tools/SoundDump.cpp build/release/libblob_engine.a \
//       $(pkg-config --libs sdl2) -lfmt -lspdlog -o build/release/sound_dump
// Run:  build/release/sound_dump OUTDIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SvFilter.h"
#include "engine/audio/WavFile.h"

using namespace blob;

namespace {

// Brightness: the mean frequency of the spectrum, over the loudest 4096 samples.
double Centroid(const std::vector<float>& s, int rate) {
    const std::size_t n = std::min<std::size_t>(4096, s.size());
    std::size_t best = 0;
    double bestEnergy = -1;
    for (std::size_t at = 0; at + n <= s.size(); at += n / 2) {
        double e = 0;
        for (std::size_t i = 0; i < n; ++i) e += double(s[at + i]) * s[at + i];
        if (e > bestEnergy) bestEnergy = e, best = at;
    }
    double num = 0, den = 0;
    for (std::size_t k = 1; k < n / 2; k += 2) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(6.283185307 * double(i) / double(n));
            const double a = -6.283185307 * double(k) * double(i) / double(n);
            re += w * s[best + i] * std::cos(a);
            im += w * s[best + i] * std::sin(a);
        }
        const double mag = std::sqrt(re * re + im * im);
        num += mag * double(k) * rate / double(n);
        den += mag;
    }
    return den > 0 ? num / den : 0;
}

// How the energy splits between lows, mids and highs, in dB below the whole.
void Bands(const std::vector<float>& s, int rate) {
    SvFilter lowSplit(300, 0.7f, rate), highSplit(3000, 0.7f, rate);
    double low = 0, mid = 0, high = 0, all = 0;
    for (float x : s) {
        const float l = lowSplit.Process(x).low, h = highSplit.Process(x).high;
        const float m = x - l - h;
        low += double(l) * l, mid += double(m) * m, high += double(h) * h, all += double(x) * x;
    }
    auto db = [&](double e) { return 10 * std::log10(std::max(e, 1e-12) / std::max(all, 1e-12)); };
    std::printf("    bands: low %.1f dB  mid %.1f dB  high %.1f dB\n", db(low), db(mid), db(high));
}

void Envelope(const std::vector<float>& s) {
    const std::size_t cols = 60, step = std::max<std::size_t>(1, s.size() / cols);
    std::string line;
    for (std::size_t c = 0; c < cols && c * step < s.size(); ++c) {
        float peak = 0;
        for (std::size_t i = c * step; i < std::min(s.size(), (c + 1) * step); ++i) peak = std::max(peak, std::abs(s[i]));
        line += " .:-=+*#%@"[std::min(9, int(peak * 12))];
    }
    std::printf("    |%s|\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "sounds";
    std::filesystem::create_directories(dir);
    for (const std::string& set : SoundBank::SetNames()) {
        for (const AudioClipPtr& clip : SoundBank::Shared().Clips(set)) {
            const auto& s = clip->Samples();
            double mean = 0, maxStep = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                mean += s[i];
                if (i) maxStep = std::max(maxStep, double(std::abs(s[i] - s[i - 1])));
            }
            std::printf("%-16s %5.2fs peak %.3f rms %.3f dc %+.5f first %+.5f last %+.5f seam %.5f maxstep %.4f centroid %5.0f Hz\n",
                        clip->Name().c_str(), clip->Length(), clip->Peak(), clip->Rms(), mean / double(s.size()), s.front(),
                        s.back(), std::abs(s.front() - s.back()), maxStep, Centroid(s, clip->SampleRate()));
            Envelope(s);
            Bands(s, clip->SampleRate());
            std::string error;
            if (!WavFile::Write(*clip, dir + "/" + clip->Name() + ".wav", &error)) std::fprintf(stderr, "%s\n", error.c_str());
        }
    }
    return 0;
}
