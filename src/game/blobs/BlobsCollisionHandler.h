#pragma once
// Finds merges: active blobs sorted into groups by size step (group k holds step k + 1),
// checked every third frame. Only blobs of one step are compared, and only pairs whose
// centres lie within 4 rest radii are asked for particle contacts. Rainbow blobs are kept
// apart and join the smallest touching blob.
//
// Every frame it also takes apart rings that overlap: a particle found inside another
// blob's ring (a blob let go over one still below the launcher, a ring squeezed through a
// neighbour's gap) is set back just outside that ring. Left alone, the particles of the
// two rings keep each other in, and the blobs stay threaded for good.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "game/blobs/RigidbodyParticleMap.h"

class BlobComputer;
class BlobParticle;
namespace blob { class Collider2D; class Rigidbody2D; }

class BlobsCollisionHandler : public blob::Component {
public:
    static constexpr std::int32_t updatePeriod = 3;

    // Into the list of its current step (out of any other it stood in).
    void AddBlob(BlobComputer* blob);
    // Out of whichever list holds it.
    void RemoveBlob(BlobComputer* blob);
    // After a blob grew one step: out of the group below, into its own.
    void UpdateBlob(BlobComputer* blob);
    // After a blob's step changed otherwise (a shrink): into the group of its step, if it
    // is listed at all (a field being re-sorted may have cleared the lists first).
    void Regroup(BlobComputer* blob);
    void Clear();
    // The nearest other blob of the same step within radius x radiusScaler, or null.
    BlobComputer* GetClosestBlob(const BlobComputer* blob, float radiusScaler) const;
    // One full pass over the groups and the rainbow blobs (the periodic check).
    void CheckMerges();
    // Sets every particle that lies inside another blob's ring back out of it; returns how
    // many were moved.
    std::int32_t SeparateRings();

    const std::vector<std::vector<BlobComputer*>>& SortedBlobs() const { return sortedBlobs; }
    const std::vector<BlobComputer*>& RainbowBlobs() const { return rainbowBlobs; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void ScanGroup(std::size_t k);
    void ScanRainbows();
    bool ContactTest(BlobComputer* i, BlobComputer* j);
    bool Unlist(BlobComputer* blob);  // whether it was listed
    void CollectActive();
    bool LiftIfSunk(std::size_t smaller, std::size_t larger);
    std::int32_t PushOut(BlobComputer* from, const BlobComputer* ring, std::size_t ringIndex);
    bool PathBlocked(const blob::Vector2& from, const blob::Vector2& to, float r);

    struct RingBounds {
        blob::Vector2 centre{0, 0};
        float reach = 0;  // the farthest particle centre from it, plus a particle radius
    };
    std::vector<BlobComputer*> active;
    std::vector<RingBounds> bounds;

    std::vector<std::vector<BlobComputer*>> sortedBlobs;
    std::vector<BlobComputer*> rainbowBlobs;
    std::vector<blob::ContactPoint2D> contactPoints;
    blob::ContactFilter2D contactFilter;
    RigidbodyParticleMap rigidbodyToParticleMap;
    blob::ContactFilter2D solidFilter;  // everything but blob particles
    std::array<blob::Collider2D*, 1> overlapResults{};
};
