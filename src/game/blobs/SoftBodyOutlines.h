#pragma once
// The softbody demo's view: an orthographic camera on the tube, its walls, and every blob
// drawn as the closed line of its particle ring in its step's colour. A look at how the
// rings fall, squash and wobble, nothing more (the blob renderer is a scene of its own).
#include <vector>

#include "engine/core/Component.h"

namespace blob { class LineRenderer; }
struct SoftBodySceneOptions;

class SoftBodyOutlines : public blob::Component {
public:
    // Camera and walls for a tube of these measures.
    void Frame(const SoftBodySceneOptions& options);

protected:
    void LateUpdate() override;

private:
    blob::LineRenderer* Line(std::size_t i);

    std::vector<blob::LineRenderer*> lines;  // one per live blob, reused
    std::vector<blob::Vector3> points;
};
