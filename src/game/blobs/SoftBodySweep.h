#pragma once
// A seeded run of the blob field with its bookkeeping checked after every frame: blobs of
// random steps dropped into a tall tube, merging on the way down, with blobs shrunk and
// rainbow blobs dropped in at fixed periods. The regression test runs a few seeds, the
// sweep program a hundred (bench/BlobSweep.cpp).
//
// What must hold after every frame, for every live blob of the field:
//   each particle in exactly one blob, owned by it, and on its ring; the ring closed over
//   exactly the blob's particles with every previous link the inverse of next; every ring
//   spring between a particle and its next one, and no ring link drawn out past a few
//   particle gaps for half a second; the blob listed once in the contact
//   detection, under its own step; its stuck list holding only its own stuck particles;
//   every position finite and inside the tube; no simulated particle outside a live blob;
//   the world's joints exactly the ring springs plus the wall springs in use; and no
//   particle inside another blob's ring (rings threaded through each other).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct SoftBodySweepOptions {
    std::uint64_t seed = 1;
    std::int32_t frames = 3000;
    std::int32_t drops = 40;     // blobs dropped, one every 20 frames when there is room
    std::int32_t maxStep = 4;    // their steps are drawn from 1 .. maxStep
    std::int32_t shrinkEvery = 0;   // frames between shrinks of a random blob (0: none)
    std::int32_t rainbowEvery = 0;  // frames between rainbow drops (0: none)
    float tubeHeight = 60.0f;
    float frameTime = 1.0f / 60.0f;
    // Around every frame's update (the sweep program counts allocations there).
    std::function<void(std::int32_t frame)> beforeFrame, afterFrame;
};

struct SoftBodySweepResult {
    std::uint64_t seed = 0;
    std::int32_t blobs = 0;      // at the end
    std::int32_t particles = 0;  // at the end
    std::int32_t merges = 0, shrinks = 0, rainbows = 0;
    std::int64_t value = 0, droppedValue = 0;  // sum of 2^(step-1), at the end and as dropped
    std::int32_t failedFrames = 0;
    std::int32_t particlesInsideNow = 0;  // particles inside a foreign ring at the last frame
    std::map<std::string, std::int32_t> failures;  // invariant -> frames it failed in
    std::string firstFailure;                      // "frame N: invariant: detail"
    bool Passed() const { return failures.empty(); }
};

class SoftBodySweep {
public:
    static SoftBodySweepResult Run(const SoftBodySweepOptions& options);
};
