/*
 * Each frame, copies the bridge's material to the ribbon if it differs, hides the ribbon while the
 * node is flat, and otherwise places its tip between the wall anchor and the end bone.
 */
#include "game/blobs/BlobConnectionView.h"

#include "engine/core/Node.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/blobs/BlobConnection.h"

using namespace blob;

void BlobConnectionView::OnCreate() {
    connection = GetComponent<BlobConnection>();
    restScaleY = GetNode().LocalScale().y;
}

void BlobConnectionView::LateUpdate() {
    if (!ribbon || !tip || !connectionBone) return;
    if (connection && connection->SharedMaterial() && ribbon->SharedMaterial() != connection->SharedMaterial())
        ribbon->SetSharedMaterial(connection->SharedMaterial());
    const float scaleY = GetNode().LocalScale().y;
    // At the very start of the pop-in the node is flat and its children have no place.
    const bool visible = scaleY > 1e-3f * restScaleY;
    ribbon->SetEnabled(visible);
    if (!visible) return;
    // With a resting scale of 2 and a current one of 0.5, reach is 0.25 and the tip sits a quarter
    // of the way out.
    reach = restScaleY > 0 ? Clamp01(scaleY / restScaleY) : 1.0f;
    const Vector3 root = GetNode().Position();
    tip->SetPositionAndRotation(glm::mix(root, connectionBone->Position(), reach), connectionBone->Rotation());
}
