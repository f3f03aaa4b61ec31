#pragma once
// The softbody demo's view: an orthographic camera on the tube and its walls. The blobs
// draw themselves (their template carries the renderer); with `ringLines` every particle
// ring is also drawn as a closed line in its step's colour, to see the simulation itself.
#include <vector>

#include "engine/core/Component.h"

namespace blob { class LineRenderer; }
struct SoftBodySceneOptions;

class SoftBodyOutlines : public blob::Component {
public:
    // Camera and walls for a tube of these measures.
    void Frame(const SoftBodySceneOptions& options);

    bool ringLines = false;

protected:
    void LateUpdate() override;

private:
    blob::LineRenderer* Line(std::size_t i);

    std::vector<blob::LineRenderer*> lines;  // one per live blob, reused
    std::vector<blob::Vector3> points;
};
