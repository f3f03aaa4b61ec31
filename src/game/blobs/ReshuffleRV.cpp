/*
 * Runs the reshuffle as a timed sequence. Activate spends a charge, stops the launcher,
 * disconnects the blobs and switches FixedUpdate on, which then pushes every particle around the
 * centre. StopRoutine ends the pushing first and the whole reshuffle later; being disabled midway
 * ends both at once. The launcher, the blobs' connectible state and the game state's bonus flag
 * are changed at the start and put back in EndReshuffle, so each way out has to pass through it.
 */
#include "game/blobs/ReshuffleRV.h"

#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/Physics2DController.h"
#include "game/level/GameStateManager.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {
// Points at the manager's own list, so it is fetched anew for each use and not kept. Null without
// a field, which callers take as nothing to do.
const std::vector<BlobComputer*>* FieldBlobs() {
    const BlobManager* field = BlobManager::Instance();
    return field ? &field->Blobs() : nullptr;
}
}  // namespace

const Prefab& ReshuffleRV::DefaultFx() {
    static const Prefab fx{"ReshuffleFx", [](Scene& scene, Node* parent) {
        Node* n = scene.CreateNode("ReshuffleFx", parent);
        auto* ps = n->AddComponent<ParticleSystem>();
        ParticleSystem::Settings s;
        s.palette = {Color::FromHex(0xFFFFFF), Color::FromHex(0xB8E1FF), Color::FromHex(0xFFE38A)};
        s.shape = ParticleSystem::Shape::Sphere;
        s.startSize = 0.25f, s.startSizeRandom = 0.1f;
        s.startSpeed = 4, s.startSpeedRandom = 2;
        s.startLifetime = 0.9f, s.startLifetimeRandom = 0.3f;
        s.drag = 2;
        s.burstCount = 60;
        s.duration = 0.1f;
        s.fadeOut = true;
        s.maxParticles = 64;
        ps->SetSettings(s);
        return n;
    }};
    return fx;
}

void ReshuffleRV::Init() {
    // The check on fx keeps a second Init from making another copy. The copy is stopped at once
    // and waits for Activate to play it.
    if (m_particulesFx && !fx) {
        fx = Instantiate(*m_particulesFx, Vector3(0), Quaternion(1, 0, 0, 0));
        if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Stop();
    }
    blobSpawner = BlobSpawner::Instance();
    camera = Camera::Main();
    physics = GetScene().FindObjectOfType<Physics2DController>();
    // No pushes while idle: FixedUpdate runs only between Activate and EndWhirl.
    SetFixedUpdateEnabled(false);
    const AbBonusConfig& config = RemoteConfigLoader::AbBonusConfig();
    LoadStoredCharges(config.ReshuffleInitCharges, config.ReshuffleChargesPerRV);
}

bool ReshuffleRV::CanActivate() const {
    const GameStateManager* state = GameStateManager::Instance();
    return !isInProgress && !(state && state->IsTransitionInProgress());
}

void ReshuffleRV::Activate() {
    if (charges <= 0) return;
    if (GameStateManager* state = GameStateManager::Instance()) state->SetIsRVInProgress(true);
    --charges;
    StoreCharges();

    SetFixedUpdateEnabled(true);
    isInProgress = true;
    if (blobSpawner) blobSpawner->SetCanSpawn(false);
    if (const auto* blobs = FieldBlobs())
        for (BlobComputer* b : *blobs) b->DisconnectWithoutCooldown();
    StartRoutine(StopRoutine());

    // Taken once per use, so the whirl keeps its centre even if the camera moves meanwhile.
    center = WhirlCenter();
    if (fx) {
        fx->SetPosition(center);
        if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Play();
    }
}

Vector3 ReshuffleRV::WhirlCenter() const {
    const Camera* cam = camera ? camera : Camera::Main();
    if (!cam) return Vector3(0);
    const Vector2 size = cam->PixelSize();
    // The play plane z = 0, seen by a camera that looks along +z from z < 0.
    const float depth = -cam->GetNode().Position().z;
    const Vector3 c = cam->ScreenToWorldPoint({size.x * 0.5f, size.y * screenHeightPercent, depth});
    return {c.x, c.y, 0};
}

void ReshuffleRV::OnRVWatched() {
    charges += RemoteConfigLoader::AbBonusConfig().ReshuffleChargesPerRV;
    StoreCharges();
    Activate();
    RecordItem(",1", true);
}

void ReshuffleRV::FixedUpdate() {
    if (!stepGate.Stepped(physics)) return;
    const auto* blobs = FieldBlobs();
    if (!blobs) return;
    const Vector2 c(center.x, center.y);
    for (BlobComputer* b : *blobs) {
        for (BlobParticle* p : b->BlobParticles()) {
            Rigidbody2D* body = p->Rigidbody();
            if (!body) continue;
            // Example with the centre at (0, 0), a particle at (2, 0) and both forces 5: v is (-2,
            // 0) and w is (0, -2), so the side push is (0, -5), the pull (-10, 0) and their sum
            // (-10, -5).
            const Vector2 v = c - p->Position();
            const Vector2 w(-v.y, v.x);
            const float len = glm::length(w);
            // Tangential push of constant size (clockwise about the centre) plus a pull
            // that grows with the distance.
            const Vector2 side = len > 1e-5f ? w / len * sideForce : Vector2(0);
            body->AddForce(side + v * innerForce, ForceMode2D::Force);
        }
    }
}

Routine ReshuffleRV::StopRoutine() {
    // With both times at 1, the pushing stops after one second and the launcher returns after two;
    // in between the blobs fall freely.
    co_await WaitSeconds(duration);
    EndWhirl();
    co_await WaitSeconds(delayToFall);
    EndReshuffle();
}

void ReshuffleRV::EndWhirl() { SetFixedUpdateEnabled(false); }

void ReshuffleRV::EndReshuffle() {
    // Already done when the routine gets here, but OnDisable can come while the whirl is still
    // pushing.
    EndWhirl();
    if (blobSpawner) blobSpawner->SetCanSpawn(true);
    if (const auto* blobs = FieldBlobs())
        for (BlobComputer* b : *blobs) b->SetIsConnectible(true);
    isInProgress = false;
    if (GameStateManager* state = GameStateManager::Instance()) state->SetIsRVInProgress(false);
}

void ReshuffleRV::OnDisable() {
    // Hidden with its screen mid-way: its routine stops with it, so end the reshuffle
    // here rather than leave the launcher switched off.
    if (isInProgress) EndReshuffle();
}
