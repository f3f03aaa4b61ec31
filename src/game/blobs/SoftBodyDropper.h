#pragma once
// Drops a fixed list of blobs into the tube, one every few frames (the softbody demo).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/blobs/SoftBodyScene.h"

class SoftBodyDropper : public blob::Component {
public:
    SoftBodySceneOptions options;
    std::int32_t Dropped() const { return next; }

protected:
    void Update() override;

private:
    std::int32_t next = 0;
    std::int32_t frames = 0;
};
