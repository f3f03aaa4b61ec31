#pragma once
// One soft-body blob: a clockwise ring of pooled particles tied by springs and inflated
// by a pressure that weakens as the enclosed area grows. The size step alone sets the
// particle count, rest perimeter, radius, mass and pressure.
//
// Life: taken from the pool -> Size set -> CustomStart (held: kinematic, touching
// nothing, riding with its parent) -> Activate (dynamic, registered, may merge and stick)
// -> grows by MergeBlobs, shrinks by Shrink, or goes back to the pool.
// Each frame it trims at most one surplus particle and measures its outline; each physics
// step it takes its normals and area again and applies its pressure. Everything runs on
// the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "game/blobs/BlobInfo.h"

class BlobParticle;
class BlobSplashParticle;
class BlobManager;

class BlobComputer : public blob::Component, public blob::Spawnable {
public:
    static constexpr float SCALER = 1.2f;  // growth of mass and pressure per step
    static constexpr int SPLASH_COUNT = 30;

    // --- template values (the blob template sets the tuned ones; see BlobTemplates.cpp)
    float startPressure = 10;
    float startPerimeter = 10;
    float startMass = 1;
    float frequency = 5;
    float dampingRatio = 0.5f;
    float maxVelocity = 3;
    float mergeCooldown = 0.5f;
    float connectCooldown = 0.5f;
    std::int32_t startCount = 20;
    const blob::Prefab* blobParticleTemplate = nullptr;
    std::int32_t size = 1;
    const blob::Prefab* splashParticleTemplate = nullptr;
    blob::Node* text = nullptr;  // the label's node; its text is LabelText()
    float connectionMaxPercent = 0.15f;
    bool isRainbowBlob = false;
    bool isFurShaderExtend = false;
    // How far the measured outline lies off the particle centres along their normals
    // (negative: outward). The blob renderer's value; this is its default.
    float normalOffset = -0.125f;

    // --- properties
    std::int32_t Size() const { return size; }
    void SetSize(std::int32_t s) { size = s; }
    float Radius() const { return radius; }
    float RealPerimeter() const { return realPerimeter; }
    float Area() const { return area; }
    float Pressure() const { return pressure; }
    float Perimeter() const { return perimeter; }
    float Mass() const { return mass; }
    std::int32_t CurrentCount() const { return currentCount; }
    blob::Vector2 AveragePosition() const { return averagePosition; }
    const std::vector<BlobParticle*>& BlobParticles() const { return blobParticles; }
    // Whether a point lies inside the ring through the particles' centres (even-odd rule
    // along the next links; points beyond three rest radii of the centre are outside).
    bool RingContains(const blob::Vector2& point) const;
    const std::vector<BlobParticle*>& ConnectedParticles() const { return connectedParticles; }
    const std::vector<BlobSplashParticle*>& BlobSplashParticles() const { return blobSplashParticles; }
    bool CanMerge() const { return canMerge; }
    void SetCanMerge(bool on) { canMerge = on; }
    bool CanConnect() const;
    void SetCanConnect(bool on) { canConnect = on; }
    bool IsConnectible() const { return isConnectible; }
    void SetIsConnectible(bool on) { isConnectible = on; }
    bool IsActive() const { return isActive; }
    bool IsRainbowBlob() const { return isRainbowBlob; }
    bool IsRainbowBlob1() const { return isRainbowBlob; }
    void SetIsRainbowBlob1(bool on) { isRainbowBlob = on; }
    blob::Node* Container() const { return container; }
    const std::string& LabelText() const { return labelText; }
    blob::Event<>& OnSizeChanged() { return onSizeChanged; }
    bool MergeCooldownRunning() const { return mergeTimer.running; }
    bool ConnectCooldownRunning() const { return connectTimer.running; }

    // --- building and life
    void CustomStart();
    void InitParameters();
    void CreateBlob();
    void SetKinematic(bool kinematic);
    void Activate();
    void UpdateTextPos();
    void UpdateMassAndPerimeter();
    void UpdatePerimeter();
    void UpdateMass();
    void UpdateDampingRatioAndFrequency();
    void UpdateDampingRatio();
    void UpdateFrequency();
    void AddForce(const blob::Vector2& force, blob::ForceMode2D mode);
    // Pushes on every frame while less than `duration` seconds have passed, this one included.
    void AddForce(const blob::Vector2& force, blob::ForceMode2D mode, float duration);
    void RemoveParticle(BlobParticle* p);
    void Shrink();
    void ConnectParticle(BlobParticle* p);
    void DisconnectParticle(BlobParticle* p);
    BlobInfo GetBlobInfo() const;
    void CreateFromBlobInfo(const BlobInfo& info);
    void OnSpawn() override;
    void OnDespawn() override;

    // --- merging and wall sticking
    void MergeBlobs(BlobParticle* p, BlobParticle* q);
    void MergeCooldown();
    void Disconnect();
    void DisconnectWithoutCooldown();

    // --- per frame and per step (public for tests and benchmarks)
    void UpdateParticlesCount();
    // The per-step part of UpdatePosition: normals and area for the pressure.
    void MeasureNormalsAndArea();
    void UpdatePosition();
    void ApplyPressure();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Timer {
        float duration = 0;
        double end = 0;
        bool running = false;
        void Start(double now) {
            end = now + duration;
            running = true;
        }
        void Stop() { running = false; }
        bool Due(double now) {
            if (!running || now < end) return false;
            running = false;
            return true;
        }
    };
    struct TimedPush {
        blob::Vector2 force;
        blob::ForceMode2D mode;
        double start;
        float duration;
        std::int64_t lastFrame;  // a push pushes once per frame, from its first one on
    };
    void RunTimers();
    void RunPushes();
    void StopAllTimers();
    void LinkRing();
    void SetCollidersEnabled(bool on);
    void SetLabel(std::string label);
    BlobParticle* SpawnParticle(const blob::Vector3& worldPosition);
    void SpawnSplash(const BlobParticle& at);

    std::vector<BlobSplashParticle*> blobSplashParticles;
    float pressure = 10, perimeter = 10, mass = 1;
    std::int32_t currentCount = 20;
    float radius = 0;
    blob::Vector2 averagePosition{0};
    bool canMerge = false;
    bool canConnect = false;
    bool isConnectible = true;
    float area = 0;
    float realPerimeter = 0;
    blob::Node* container = nullptr;
    blob::Weak<blob::Node> containerLife;  // the same node, for OnDestroy
    bool isActive = false;
    bool createFromBlobInfo = false;
    std::vector<BlobParticle*> blobParticles;
    std::vector<BlobParticle*> connectedParticles;
    Timer mergeTimer, connectTimer;
    std::vector<TimedPush> pushes;
    blob::Event<> onSizeChanged;
    std::string labelText;
    bool templateIsRainbow = false;  // isRainbowBlob as the template set it
};
