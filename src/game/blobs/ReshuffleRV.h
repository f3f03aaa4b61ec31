#pragma once
// The reshuffle bonus: for `duration` seconds every blob of the field is whirled
// clockwise around a point `screenHeightPercent` up the screen and drawn toward it, then
// left to fall; `delayToFall` seconds later the launcher loads again and blobs may stick
// to the walls again. Refused while one runs and during a stage hand-over.
//
// The whirl pushes on physics steps, and only on those the physics controller runs (a
// push on a skipped step would add to the next one).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/blobs/IBonusRv.h"
#include "game/blobs/PhysicsStepGate.h"

namespace blob { class Camera; class ParticleSystem; }
class BlobComputer;
class BlobSpawner;
class Physics2DController;

class ReshuffleRV : public IBonusRv {
public:
    static constexpr const char* NAME = "BonusReshuffle";
    static constexpr const char* PREF_KEY = "reshuffleChargesCount";

    // --- scene values
    float duration = 1;
    float sideForce = 5;
    float innerForce = 5;
    float screenHeightPercent = 0.3f;
    float delayToFall = 1;
    const blob::Prefab* m_particulesFx = nullptr;  // copied on Init; none: no effect

    // --- state
    bool isInProgress = false;
    BlobSpawner* blobSpawner = nullptr;
    blob::Vector3 center{0};
    blob::Camera* camera = nullptr;

    std::string BonusName() const override { return NAME; }
    std::string BonusChargesPrefKey() const override { return PREF_KEY; }
    bool CanActivate() const override;
    void Init() override;
    void Activate() override;
    void OnRVWatched() override;
    bool IsInProgress() const override { return isInProgress; }

    // The whirl's centre for the camera as it is now.
    blob::Vector3 WhirlCenter() const;
    // The whirl's effect: a sparkle swirl.
    static const blob::Prefab& DefaultFx();

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    blob::Routine StopRoutine();
    void EndWhirl();
    void EndReshuffle();

    blob::Node* fx = nullptr;
    Physics2DController* physics = nullptr;
    PhysicsStepGate stepGate;
};
