#pragma once
// Which blob particle a rigid body carries (none for a wall or any other body), cached on
// first sight of a body and never cleared. A flat table with room for every body of a
// full field, so that steady play never allocates (a node-based map would, once for each
// body seen for the first time).
//
// Bodies are keyed by address, and a body that is destroyed (a wall of an old stage, a
// particle that never came from the pool) may leave its address to a new one: each entry
// watches its body's life and is looked up afresh when the body it was made for is gone.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class BlobParticle;
namespace blob { class Rigidbody2D; }

class RigidbodyParticleMap {
public:
    explicit RigidbodyParticleMap(std::size_t capacity = 4096);
    // The body's particle (null when it has none); looked up on the body the first time.
    BlobParticle* Get(blob::Rigidbody2D* body);
    std::size_t Size() const { return m_size; }

private:
    struct Slot {
        blob::Rigidbody2D* body = nullptr;
        blob::Weak<blob::Rigidbody2D> life;  // the body this entry was made for
        BlobParticle* particle = nullptr;    // on the body's own node: it dies with the body
    };
    std::size_t IndexOf(const blob::Rigidbody2D* body) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::size_t m_size = 0;
};
