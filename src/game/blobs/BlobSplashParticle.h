#pragma once
// A droplet thrown out by a merge: it takes the grown blob's material, bursts out toward
// the viewer and falls freely until it is sent to a target (the score bar or a door lock),
// then flies there with a quick ease-in, shrinking. It goes back to the pool after
// `duration` seconds whatever it is doing.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace blob { class Renderer; }

class BlobSplashParticle : public blob::Component, public blob::Spawnable {
public:
    float force = 5;             // launch speed
    float moveSpeed = 20;        // units per second on the way to a target
    float maxAngleOffset = 0.3f; // largest sideways part of the launch direction
    float duration = 3;          // seconds of life

    void SetSize(std::int32_t size);
    std::int32_t Size() const { return m_size; }
    const blob::MaterialRef& SharedMaterial() const { return m_material; }
    blob::Vector3 Velocity() const { return velocity; }
    bool IsMovingToTarget() const { return moveToTarget; }

    // Makes `count` flights' worth of tweens and lets them go at once, on `scratch` (any
    // node), so that the tween pool already holds them when a chain of merges sends every
    // drop out together.
    static void PrewarmFlights(blob::Node* scratch, int count);

    // Flies to a world position over distance / moveSpeed seconds (quadratic ease-in),
    // shrinking to half size on the way; `onComplete` (may be empty) runs on arrival.
    // The free fall stops for good. Safe to call again: the newer flight replaces the older.
    void MoveToTarget(blob::Vector3 target, std::function<void()> onComplete);
    // Only stores the target and stops the free fall.
    void SetTarget(blob::Vector3 t);

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void StopFlight();
    void FaceAlong(const blob::Vector3& direction);

    blob::Renderer* meshRenderer = nullptr;  // the droplet's model, the first among its children
    blob::Vector3 velocity{0};
    bool moveToTarget = false;
    blob::Vector3 target{0};
    blob::Vector3 previousPosition{0};
    double m_dieAt = 0;
    std::int32_t m_size = 0;
    blob::MaterialRef m_material;
    blob::Tween m_moveTween;
    blob::Tween m_scaleTween;
};

// The drops of one merge, held by value: a routine that flies them keeps them in its own
// frame instead of a copied vector. A merge throws BlobComputer::SPLASH_COUNT of them;
// any beyond the room go straight back to the pool.
class SplashDrops {
public:
    static constexpr std::size_t CAPACITY = 32;
    explicit SplashDrops(const std::vector<BlobSplashParticle*>& drops);
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    BlobSplashParticle* operator[](std::size_t i) const { return m_items[i]; }
    BlobSplashParticle* const* begin() const { return m_items.data(); }
    BlobSplashParticle* const* end() const { return m_items.data() + m_count; }

private:
    std::array<BlobSplashParticle*, CAPACITY> m_items{};
    std::size_t m_count = 0;
};
