#pragma once
// One particle of a blob's ring: a small rigid circle tied to the next particle by the
// ring spring, and to a wall by the wall spring while it sticks there.
#include "engine/core/ObjectPool.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"

class BlobComputer;
class BlobConnection;

class BlobParticle : public blob::Component, public blob::Spawnable {
public:
    // --- template values (set by the particle template)
    blob::SpringJoint2D* springJoint = nullptr;            // ring spring, to the next particle
    blob::SpringJoint2D* connectionSpringJoint = nullptr;  // wall spring, on while stuck
    float connectionColliderRadius = 0.8f;                 // collider radius while stuck

    blob::SpringJoint2D* SpringJoint() const { return springJoint; }
    void SetSpringJoint(blob::SpringJoint2D* j) { springJoint = j; }
    blob::Rigidbody2D* Rigidbody() const { return rigidbody; }
    void SetRigidbody(blob::Rigidbody2D* rb) { rigidbody = rb; }
    BlobParticle* NextParticle() const { return nextParticle; }
    // Links the ring: q becomes the next one, the ring spring ties to q, spring and
    // collider are switched on.
    void SetNextParticle(BlobParticle* q);
    BlobParticle* PreviousParticle() const { return previousParticle; }
    void SetPreviousParticle(BlobParticle* p) { previousParticle = p; }
    blob::Vector2 ScaledNormal() const { return scaledNormal; }
    void SetScaledNormal(const blob::Vector2& n) { scaledNormal = n; }
    ::BlobComputer* BlobComputer() const { return blobComputer; }
    void SetBlobComputer(::BlobComputer* b) { blobComputer = b; }
    blob::CircleCollider2D* Collider2D() const { return collider2D; }
    void SetCollider2D(blob::CircleCollider2D* c) { collider2D = c; }
    bool IsConnected() const { return isConnected; }
    void SetIsConnected(bool on) { isConnected = on; }
    ::BlobConnection* BlobConnection() const { return blobConnection; }
    void SetBlobConnection(::BlobConnection* c) { blobConnection = c; }
    float InitRadius() const { return initRadius; }

    // The particle's place in the plane: the body's for a simulated particle, the node's
    // while it rides kinematically with its blob.
    blob::Vector2 Position() const;

    // Lets go of the wall: spring off, collider back to its own radius, bridge returned.
    void Disconnect();
    // Sticks to `wall` at the contact point (see the wall spring values in the template).
    void ConnectToWall(blob::Node* wall, const blob::ContactPoint2D& contact);

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    void OnCreate() override;

private:
    blob::Rigidbody2D* rigidbody = nullptr;
    BlobParticle* nextParticle = nullptr;
    BlobParticle* previousParticle = nullptr;
    blob::Vector2 scaledNormal{0};
    ::BlobComputer* blobComputer = nullptr;
    blob::CircleCollider2D* collider2D = nullptr;
    float initRadius = 0.2f;
    bool isConnected = false;
    ::BlobConnection* blobConnection = nullptr;
};
