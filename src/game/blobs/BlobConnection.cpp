#include "game/blobs/BlobConnection.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Time.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"

using namespace blob;

namespace {
// A rotation that turns the local up axis along `dir` (none for a zero vector).
Quaternion UpAlong(const Vector3& dir) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    return glm::rotation(Vector3(0, 1, 0), dir / len);
}
}  // namespace

void BlobConnection::OnCreate() { initScale = GetNode().LocalScale(); }

void BlobConnection::InitConnection(Node* wall, BlobParticle* particle, const ContactPoint2D& contact) {
    target.Reset(wall);
    blobParticle.Reset(particle);
    GetNode().SetLocalScale({initScale.x, 0, initScale.z});
    growStart = Time::GameTime();  // a new grow-in replaces a running one
    BlobComputer* owner = particle->BlobComputer();
    if (BlobColorUtility* colors = BlobColorUtility::Instance(); colors && owner)
        material = colors->GetMaterial(owner->Size() - 1);
    const Vector2 a = contact.point + contact.normal * 0.15f;
    const Vector3 anchor(a.x, a.y, zOffset);
    targetLocalPosition = wall ? wall->InverseTransformPoint(anchor) : anchor;
    GetNode().SetPosition(anchor);
    if (connectionBone) {
        const Vector2 p = particle->Position();
        connectionBone->SetPosition({p.x, p.y, zOffset});
    }
    particle->SetBlobConnection(this);
}

void BlobConnection::Update() {
    // A particle lets go of its bridge when it is handed back; one destroyed outright (its
    // blob never came from the pool) cannot, and its bridge goes back by itself.
    if (!blobParticle) {
        ObjectPool::Get().Despawn(this);
        return;
    }
    if (growStart >= 0) {
        const float t = Clamp01((Time::GameTime() - growStart) / GROW_SECONDS);
        GetNode().SetLocalScale({initScale.x, initScale.y * t, initScale.z});
        if (t >= 1) growStart = -1;
    }
    Stretch();
}

void BlobConnection::Stretch() {
    const BlobParticle* particle = blobParticle.Get();
    if (!particle) return;
    Node* wall = target.Get();
    const Vector3 anchor = wall ? wall->TransformPoint(targetLocalPosition) : targetLocalPosition;
    const Vector2 p = particle->Position();
    const Vector3 end(p.x, p.y, zOffset);
    const Vector3 v = anchor - end;
    GetNode().SetPositionAndRotation(anchor, UpAlong(-v));
    if (connectionBone) connectionBone->SetPositionAndRotation(end, UpAlong(v));
}

void BlobConnection::OnSpawn() { SetUpdateEnabled(true); }

void BlobConnection::OnDespawn() {
    SetUpdateEnabled(false);
    blobParticle.Reset(nullptr);
    target.Reset(nullptr);
    growStart = -1;
}
