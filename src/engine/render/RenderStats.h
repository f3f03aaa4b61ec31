#pragma once
// What the last rendered frame cost the GPU interface: draw calls, objects, triangles.
#include <cstdint>

namespace blob {

struct RenderStats {
    int drawCalls = 0;      // every glDraw* of the frame (scene, outlines, dynamic, UI)
    int instances = 0;      // mesh and skinned-mesh objects drawn (outline passes not counted)
    int bones = 0;          // bone matrices uploaded
    int dynamicQuads = 0;   // sprite, line and particle quads
    int uiQuads = 0;
    std::int64_t triangles = 0;
    double buildMs = 0;     // CPU time spent sorting and batching (no GL calls), milliseconds
};

}  // namespace blob
