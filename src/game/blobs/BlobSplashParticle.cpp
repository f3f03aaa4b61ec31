#include "game/blobs/BlobSplashParticle.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/blobs/BlobColorUtility.h"

using namespace blob;

void BlobSplashParticle::SetSize(std::int32_t size) {
    m_size = size;
    if (BlobColorUtility* colors = BlobColorUtility::Instance()) m_material = colors->GetMaterial(size - 1);
}

void BlobSplashParticle::OnSpawn() {
    SetUpdateEnabled(true);
    Random& r = Random::Shared();
    // Mostly along -z: towards the viewer, spreading a little sideways.
    const Vector3 dir(r.Range(-maxAngleOffset, maxAngleOffset), r.Range(-maxAngleOffset, maxAngleOffset), -1.0f);
    velocity = glm::normalize(dir) * force;
    m_dieAt = Time::GameTimeD() + duration;
    GetNode().SetLocalScale(1.0f);
}

void BlobSplashParticle::OnDespawn() { SetUpdateEnabled(false); }

void BlobSplashParticle::Update() {
    if (Time::GameTimeD() >= m_dieAt) {
        ObjectPool::Get().Despawn(this);
        return;
    }
    const float dt = Time::DeltaTime();
    velocity += Vector3(0, -5, 0) * dt;
    GetNode().SetPosition(GetNode().Position() + velocity * dt);
}
