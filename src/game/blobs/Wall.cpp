#include "game/blobs/Wall.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/ConnectionManager.h"

using namespace blob;

void Wall::OnCreate() {
    GetNode().GetComponentsInChildren<Collider2D>(colliders, true);
    contacts.reserve(64);
    GetNode().LifeToken();  // taken by the first bridge; made now, with the stage, not in play
}

void Wall::Update() {
    if (Time::FrameCount() % updatePeriod != 0) return;
    CheckContacts();
}

void Wall::CheckContacts() {
    ConnectionManager* manager = ConnectionManager::Instance();
    if (!manager) return;
    const ContactFilter2D all = ContactFilter2D::NoFilter();
    for (Collider2D* collider : colliders) {
        collider->GetContacts(all, contacts);
        for (const ContactPoint2D& contact : contacts) {
            BlobParticle* particle = manager->ParticleOf(contact.otherRigidbody);
            if (!particle) continue;
            BlobComputer* blob = particle->BlobComputer();
            // Asked again for every contact: a blob may pass its limit by one within a check.
            if (!blob || !blob->CanConnect() || particle->IsConnected()) continue;
            manager->Connect(NodePtr(), particle, contact);
        }
    }
}
