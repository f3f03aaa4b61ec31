/*
 * Attaches a particle to a wall, spawns a pooled bridge between the two, and answers which
 * particle a physics body belongs to.
 */
#include "game/blobs/ConnectionManager.h"

#include "engine/core/ObjectPool.h"
#include "game/blobs/BlobConnection.h"
#include "game/blobs/BlobParticle.h"

using namespace blob;

void ConnectionManager::Connect(Node* wall, BlobParticle* particle, const ContactPoint2D& contact) {
    // The particle sticks even when no bridge template is set or the pool returns none; the bridge
    // is an addition to the hold.
    particle->ConnectToWall(wall, contact);
    if (!blobConnectionTemplate) return;
    auto* bridge = ObjectPool::Get().Spawn<BlobConnection>(*blobConnectionTemplate, GetNode().Position(),
                                                           Quaternion(1, 0, 0, 0), NodePtr());
    if (bridge) bridge->InitConnection(wall, particle, contact);
}

BlobParticle* ConnectionManager::ParticleOf(Rigidbody2D* body) {
    if (!body) return nullptr;
    auto it = rigidbodyToParticleMap.find(body);
    if (it != rigidbodyToParticleMap.end()) return it->second;
    BlobParticle* p = body->GetComponent<BlobParticle>();
    // A null result is stored too, so a body without a particle is searched just once.
    rigidbodyToParticleMap.emplace(body, p);
    return p;
}
