#include "game/blobs/BlobParticle.h"

#include "engine/core/Node.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobConnection.h"

using namespace blob;

void BlobParticle::OnCreate() {
    rigidbody = GetComponent<Rigidbody2D>();
    collider2D = GetComponent<CircleCollider2D>();
    if (collider2D) initRadius = collider2D->Radius();
}

Vector2 BlobParticle::Position() const {
    if (rigidbody && !rigidbody->IsKinematic() && rigidbody->Body()) return rigidbody->Position();
    const Vector3 p = GetNode().Position();
    return {p.x, p.y};
}

void BlobParticle::SetNextParticle(BlobParticle* q) {
    nextParticle = q;
    if (!q) return;
    q->previousParticle = this;
    if (springJoint) {
        springJoint->SetConnectedBody(q->rigidbody);
        springJoint->SetEnabled(true);
    }
    if (collider2D) collider2D->SetEnabled(true);
}

void BlobParticle::OnSpawn() {
    if (!rigidbody) return;
    rigidbody->SetSimulated(true);
    rigidbody->SetIsKinematic(true);
    rigidbody->SetVelocity({0, 0});
    rigidbody->SetAngularVelocity(0);
}

void BlobParticle::OnDespawn() {
    Disconnect();
    if (rigidbody) rigidbody->SetSimulated(false);
}

void BlobParticle::Disconnect() {
    // Whatever lets go of the wall (the blob's disconnect, trimming, the hand-back) takes the
    // particle off its blob's stuck list too: one left there would count against the blob's
    // limit and, once the pool lends the particle to another blob, stand for a foreign one.
    if (isConnected && blobComputer) blobComputer->DisconnectParticle(this);
    isConnected = false;
    if (connectionSpringJoint) {
        connectionSpringJoint->SetEnabled(false);
        connectionSpringJoint->SetConnectedBody(nullptr);
    }
    if (collider2D) collider2D->SetRadius(initRadius);
    if (blobConnection) {
        ObjectPool::Get().Despawn(blobConnection);
        blobConnection = nullptr;
    }
}

void BlobParticle::ConnectToWall(Node* wall, const ContactPoint2D& contact) {
    if (connectionSpringJoint) {
        auto* wallBody = wall ? wall->GetComponent<Rigidbody2D>() : nullptr;
        // A wall without a body holds the particle at the world contact point.
        connectionSpringJoint->SetConnectedBody(wallBody);
        connectionSpringJoint->SetConnectedAnchor(wallBody ? wallBody->GetPoint(contact.point) : contact.point);
        connectionSpringJoint->SetEnabled(true);
    }
    if (collider2D) collider2D->SetRadius(connectionColliderRadius);
    if (blobComputer) blobComputer->ConnectParticle(this);
    isConnected = true;
}
