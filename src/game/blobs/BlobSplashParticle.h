#pragma once
// A droplet thrown out by a merge: it takes the grown blob's material, falls freely and
// goes back to the pool after `duration` seconds. (Its flight to a score or lock target
// comes with the blob renderer.)
#include <cstdint>

#include "engine/core/ObjectPool.h"
#include "engine/render/Material.h"

class BlobSplashParticle : public blob::Component, public blob::Spawnable {
public:
    float force = 5;             // launch speed
    float maxAngleOffset = 0.3f; // largest sideways part of the launch direction
    float duration = 3;          // seconds of life

    void SetSize(std::int32_t size);
    std::int32_t Size() const { return m_size; }
    const blob::MaterialRef& SharedMaterial() const { return m_material; }
    blob::Vector3 Velocity() const { return velocity; }

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    void Update() override;

private:
    blob::Vector3 velocity{0};
    double m_dieAt = 0;
    std::int32_t m_size = 0;
    blob::MaterialRef m_material;
};
