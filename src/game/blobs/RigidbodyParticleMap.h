#pragma once
// Which blob particle a rigid body carries (none for a wall or any other body), cached on
// first sight of a body and never cleared. A flat table with room for every body of a
// full field, so that steady play never allocates (a node-based map would, once for each
// body seen for the first time).
#include <cstdint>
#include <vector>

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
        BlobParticle* particle = nullptr;
    };
    std::size_t IndexOf(const blob::Rigidbody2D* body) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::size_t m_size = 0;
};
