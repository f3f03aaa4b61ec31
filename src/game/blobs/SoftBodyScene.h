#pragma once
// A walled tube with the blob machinery and no game around it: the softbody demo, the
// shape tests and the field benchmark all build their fields here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace blob { class Scene; class Node; }
class BlobComputer;

struct SoftBodySceneOptions {
    float tubeHalfWidth = 5.0f;  // inner half-width; wider than the largest blob dropped
    float tubeHeight = 40.0f;
    float wallThickness = 2.0f;  // thick walls: nothing tunnels through a fast step
    bool stickyWalls = true;     // the side walls are Walls (particles stick to them)
    bool merging = true;         // with a contact detection beside the field manager
    std::vector<std::int32_t> drops;  // size steps dropped in this order
    std::int32_t dropEveryFrames = 30;
    std::string tracePath;       // one JSON line per frame when not empty
    bool outlines = false;       // a camera on the tube and its walls (the demo's view)
    bool ringLines = false;      // with outlines: each particle ring drawn as a line too
};

class SoftBodyScene {
public:
    // The blobs the demo drops: a mix of small steps that merge on the way down.
    static std::vector<std::int32_t> DemoDrops();
    // The demo: its drops into a tube low enough that all of them have fallen, merged and
    // come to rest within 900 frames.
    static SoftBodySceneOptions DemoOptions();
    static void Build(blob::Scene& scene, const SoftBodySceneOptions& options);
    // The creation sequence of every blob maker: from the pool, size set, built, let go.
    static BlobComputer* SpawnBlob(std::int32_t size, const blob::Vector2& at);
    // Where the n-th drop appears in a tube: alternating sides, near the top.
    static blob::Vector2 DropPoint(const SoftBodySceneOptions& options, std::int32_t n);
};
