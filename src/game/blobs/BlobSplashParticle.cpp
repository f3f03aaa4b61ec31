/*
 * Takes a pooled droplet through free fall and then, if asked, a tweened flight. `moveToTarget`
 * divides the two: while it is false Update integrates the position, and once it is true Update
 * leaves the position alone and only turns the droplet along its path. OnSpawn resets this state
 * for every reuse and sets one deadline that covers both phases.
 */
#include "game/blobs/BlobSplashParticle.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/blobs/BlobColorUtility.h"

using namespace blob;

void BlobSplashParticle::OnCreate() { meshRenderer = GetComponentInChildren<Renderer>(true); }

void BlobSplashParticle::SetSize(std::int32_t size) {
    m_size = size;
    // Sizes count from 1 and materials from 0, so size 3 takes material 2.
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) m_material = colors->GetMaterial(size - 1);
    if (meshRenderer && m_material) meshRenderer->SetSharedMaterial(m_material);
}

void BlobSplashParticle::MoveToTarget(Vector3 to, std::function<void()> onComplete) {
    StopFlight();
    moveToTarget = true;
    target = to;
    Node* node = &GetNode();
    // Ten units at the default speed of 20 take 0.5 s; a speed of zero or less gives zero seconds
    // instead of a bad division.
    const float seconds = moveSpeed > 0 ? glm::distance(node->Position(), to) / moveSpeed : 0.0f;
    m_moveTween = Tweens::Move(node, to, seconds).SetEase(Ease::InQuad);
    if (onComplete) m_moveTween.OnComplete(std::move(onComplete));
    m_scaleTween = Tweens::Scale(node, 0.5f, seconds).SetEase(Ease::InQuad);
}

void BlobSplashParticle::PrewarmFlights(Node* scratch, int count) {
    if (!scratch) return;
    // The same kinds of tween as MoveToTarget's.
    for (int i = 0; i < count; ++i) {
        Tweens::Move(scratch, scratch->Position(), 1.0f);
        Tweens::Scale(scratch, 1.0f, 1.0f);
    }
    Tweens::Kill(scratch);
}

void BlobSplashParticle::SetTarget(Vector3 t) {
    target = t;
    moveToTarget = true;
}

void BlobSplashParticle::OnSpawn() {
    SetUpdateEnabled(true);
    if (meshRenderer) meshRenderer->SetEnabled(true);
    StopFlight();
    moveToTarget = false;
    Random& r = Random::Shared();
    // Mostly along -z: towards the viewer, spreading a little sideways.
    const Vector3 dir(r.Range(-maxAngleOffset, maxAngleOffset), r.Range(-maxAngleOffset, maxAngleOffset), -1.0f);
    // The fixed z of -1 keeps the vector from being zero, and normalizing makes the launch speed
    // `force` whatever the spread.
    velocity = glm::normalize(dir) * force;
    FaceAlong(velocity);
    m_dieAt = Time::GameTimeD() + duration;
    // An earlier flight may have left the node shrunk.
    GetNode().SetLocalScale(1.0f);
    previousPosition = GetNode().Position();
}

void BlobSplashParticle::OnDespawn() {
    SetUpdateEnabled(false);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    StopFlight();
}

void BlobSplashParticle::StopFlight() {
    m_moveTween.Kill();
    m_scaleTween.Kill();
}

void BlobSplashParticle::FaceAlong(const Vector3& direction) {
    const float len = glm::length(direction);
    // A droplet that has not moved keeps its last rotation.
    if (len <= 1e-6f) return;
    const Vector3 f = direction / len;
    // Any up that is not parallel to the direction will do: the droplet is round.
    const Vector3 up = std::abs(f.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    GetNode().SetRotation(glm::quatLookAtLH(f, up));
}

void BlobSplashParticle::Update() {
    if (Time::GameTimeD() >= m_dieAt) {
        ObjectPool::Get().Despawn(this);
        return;
    }
    Node& node = GetNode();
    if (!moveToTarget) {
        const float dt = Time::DeltaTime();
        velocity += Vector3(0, -5, 0) * dt;
        node.SetPosition(node.Position() + velocity * dt);
    }
    const Vector3 p = node.Position();
    // Uses the actual displacement, since `velocity` says nothing about a tweened flight.
    FaceAlong(p - previousPosition);
    previousPosition = p;
}

SplashDrops::SplashDrops(const std::vector<BlobSplashParticle*>& drops) {
    for (BlobSplashParticle* d : drops) {
        // Of 40 drops the first 32 stay and 8 are despawned; a null within the room is stored and
        // counted.
        if (m_count < CAPACITY) m_items[m_count++] = d;
        else if (d) ObjectPool::Get().Despawn(d);
    }
}
