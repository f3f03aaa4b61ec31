#include "game/blobs/RigidbodyParticleMap.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "game/blobs/BlobParticle.h"

RigidbodyParticleMap::RigidbodyParticleMap(std::size_t capacity) {
    std::size_t n = 16;
    while (n < 2 * capacity) n *= 2;
    m_slots.resize(n);
}

// Open addressing with linear probing; bodies are heap objects, so the low bits of their
// addresses carry little and are mixed in from higher up.
std::size_t RigidbodyParticleMap::IndexOf(const blob::Rigidbody2D* body) const {
    auto h = reinterpret_cast<std::uintptr_t>(body);
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(h >> 20) & mask;
    while (m_slots[i].body && m_slots[i].body != body) i = (i + 1) & mask;
    return i;
}

BlobParticle* RigidbodyParticleMap::Get(blob::Rigidbody2D* body) {
    if (!body) return nullptr;
    std::size_t i = IndexOf(body);
    Slot& found = m_slots[i];
    if (found.body) {
        if (found.life.Get() == body) return found.particle;
        // A new body at a freed one's address.
        found.life.Reset(body);
        found.particle = body->GetComponent<BlobParticle>();
        return found.particle;
    }
    if (2 * (m_size + 1) > m_slots.size()) {
        Grow();
        i = IndexOf(body);
    }
    Slot& slot = m_slots[i];
    slot.body = body;
    slot.life.Reset(body);
    slot.particle = body->GetComponent<BlobParticle>();
    ++m_size;
    return slot.particle;
}

void RigidbodyParticleMap::Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.resize(old.size() * 2);
    for (Slot& s : old)
        if (s.body) m_slots[IndexOf(s.body)] = std::move(s);
}
