#pragma once
// The wall bridge: a stretchy visual from the wall to a stuck particle. It keeps its wall
// end in the wall's frame, so it follows a moving wall, and turns with the particle.
#include "engine/core/ObjectPool.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/Material.h"

class BlobParticle;

class BlobConnection : public blob::Component, public blob::Spawnable {
public:
    static constexpr float GROW_SECONDS = 0.3f;

    // --- template values
    blob::Node* connectionBone = nullptr;  // the bridge's end bone at the particle
    float zOffset = -0.5f;                 // along the depth axis, towards the viewer

    void InitConnection(blob::Node* wall, BlobParticle* particle, const blob::ContactPoint2D& contact);
    void OnSpawn() override;
    void OnDespawn() override;

    blob::Node* Target() const { return target.Get(); }
    BlobParticle* Particle() const { return blobParticle.Get(); }
    const blob::MaterialRef& SharedMaterial() const { return material; }
    blob::Vector3 TargetLocalPosition() const { return targetLocalPosition; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Stretch();

    blob::Weak<blob::Node> target;  // a wall may go with its stage
    blob::Vector3 targetLocalPosition{0};
    blob::Weak<BlobParticle> blobParticle;
    blob::Vector3 initScale{1};
    blob::MaterialRef material;
    float growStart = -1;  // game time the grow-in began, -1 when done
};
