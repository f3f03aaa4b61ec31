#pragma once
// Tolerant comparison of a rendered frame with a reference PNG under golden/. Software
// rasterisers differ in the last bits of shading and by a pixel at edges, so a pixel counts
// as different only past a per-channel threshold and when no neighbour of it in the
// reference is close either; a few such pixels are allowed.
// BLOB_UPDATE_GOLDEN=1 rewrites the references instead of comparing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace blob::test {

inline std::string GoldenPath(const std::string& name) {
    return std::string(BLOB_TEST_SOURCE_DIR) + "/tests/engine/render/golden/" + name + ".png";
}

inline bool WritePng(const std::string& path, std::vector<std::uint8_t>& rgba, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    return ok;
}

inline bool ReadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    w = s->w, h = s->h;
    rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[std::size_t(y) * w * 4], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, std::size_t(w) * 4);
    SDL_FreeSurface(s);
    return true;
}

// Largest per-channel difference between pixel (x, y) of `a` and pixel (rx, ry) of `b`.
inline int ChannelDistance(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w, int x, int y,
                           int rx, int ry) {
    const std::uint8_t* p = &a[(std::size_t(y) * w + x) * 4];
    const std::uint8_t* q = &b[(std::size_t(ry) * w + rx) * 4];
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
    return worst;
}

// Counts pixels of `frame` that match no pixel of `ref` within one pixel of the same place
// (so an edge rasterised one pixel over is not a difference) to within `threshold` per
// channel.
inline std::size_t CountDifferentPixels(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& ref,
                                        int w, int h, int threshold) {
    std::size_t bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (ChannelDistance(frame, ref, w, x, y, x, y) <= threshold) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int rx = x + dx, ry = y + dy;
                    near = rx >= 0 && ry >= 0 && rx < w && ry < h && ChannelDistance(frame, ref, w, x, y, rx, ry) <= threshold;
                }
            if (!near) ++bad;
        }
    return bad;
}

// Where a frame that does not match is written for a look: the test temp folder, never
// the source tree.
inline std::string ActualPath(const std::string& name) { return ::testing::TempDir() + "golden_actual_" + name + ".png"; }

// Succeeds when at most `maxBadShare` of the pixels differ (see CountDifferentPixels).
inline ::testing::AssertionResult MatchesGolden(const std::string& name, std::vector<std::uint8_t> rgba, int w, int h,
                                                int threshold = 24, double maxBadShare = 0.005) {
    const std::string path = GoldenPath(name);
    if (const char* up = std::getenv("BLOB_UPDATE_GOLDEN"); up && *up == '1') {
        if (!WritePng(path, rgba, w, h)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "updated " << path;
    }
    const std::string actualPath = ActualPath(name);
    std::vector<std::uint8_t> ref;
    int rw = 0, rh = 0;
    if (!ReadPng(path, ref, rw, rh)) {
        WritePng(actualPath, rgba, w, h);
        return ::testing::AssertionFailure() << "no reference " << path << "; this frame is in " << actualPath
                                             << " (BLOB_UPDATE_GOLDEN=1 writes references)";
    }
    if (rw != w || rh != h)
        return ::testing::AssertionFailure() << name << ": size " << w << "x" << h << " but the reference is " << rw << "x" << rh;
    const std::size_t bad = CountDifferentPixels(rgba, ref, w, h, threshold);
    const double share = double(bad) / double(std::size_t(w) * h);
    if (share <= maxBadShare) return ::testing::AssertionSuccess();
    WritePng(actualPath, rgba, w, h);
    return ::testing::AssertionFailure() << name << ": " << share * 100 << "% of pixels differ (allowed "
                                         << maxBadShare * 100 << "%); this frame is in " << actualPath;
}

}  // namespace blob::test
