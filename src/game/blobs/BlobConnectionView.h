#pragma once
// Draws a wall bridge: a ribbon of jelly from the wall anchor (the bridge's own node) to
// the stuck particle, in the bridge's material. While the bridge pops in (its node's y
// scale rising to its resting value) the ribbon's tip runs out from the wall to the
// particle; the bridge's end bone gives the tip its place and turn.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace blob { class SkinnedMeshRenderer; }
class BlobConnection;

class BlobConnectionView : public blob::Component {
public:
    blob::SkinnedMeshRenderer* ribbon = nullptr;
    blob::Node* tip = nullptr;             // the ribbon's end bone
    blob::Node* connectionBone = nullptr;  // the bridge's end bone at the particle

    // How far the tip has run out, 0..1.
    float Reach() const { return reach; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    BlobConnection* connection = nullptr;
    float restScaleY = 1;
    float reach = 1;
};
