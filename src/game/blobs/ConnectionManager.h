#pragma once
// Sticks particles to walls and lends out the wall bridges. Also holds the body-to-particle
// lookup that every wall of the scene shares.
#include <unordered_map>

#include "engine/core/Prefab.h"
#include "engine/core/Singleton.h"
#include "engine/physics2d/Physics2DTypes.h"

class BlobParticle;
namespace blob { class Rigidbody2D; }

class ConnectionManager : public blob::SceneSingleton<ConnectionManager> {
public:
    const blob::Prefab* blobConnectionTemplate = nullptr;

    void Connect(blob::Node* wall, BlobParticle* particle, const blob::ContactPoint2D& contact);
    // The particle of a body (null when it carries none); cached for the scene's life.
    BlobParticle* ParticleOf(blob::Rigidbody2D* body);

protected:
    void OnCreate() override { rigidbodyToParticleMap.reserve(4096); }

private:
    std::unordered_map<blob::Rigidbody2D*, BlobParticle*> rigidbodyToParticleMap;
};
