#pragma once
// Places a multiplier gate at the launcher's height every few launcher spawns, when the
// remote switch UseMultipliers is on (read on creation). The gate's value is drawn from
// the table; one gate at a time, and an active gate follows the spawner's height.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "game/level/MultiplierWithProbability.h"

class BlobComputer;
class BlobSpawner;
class Multiplier;

class MultiplierSpawner : public blob::Component {
public:
    const blob::Prefab* multiplierTemplate = nullptr;  // none: DefaultGateTemplate
    float maxX = 3;
    // The framework's range record, kept here: its header clashes with the level's own
    // RangeFloat inside a unity batch.
    struct RangeInt {
        std::int32_t Min = 0;
        std::int32_t Max = 0;
    };
    RangeInt periodRange{3, 4};  // inclusive
    std::vector<MultiplierWithProbability> multiplierWithProbabilities{{2, 3}, {3, 1}};
    std::int32_t spawnCount = 0;
    blob::Weak<Multiplier> currentMultiplier;
    std::int32_t period = 0;
    std::int32_t lastSpawnCount = 0;
    std::int32_t gatesCreated = 0, gatesUsed = 0;  // for the trace

    // The launcher's spawn handler.
    void OnBlobSpawn(BlobComputer* blob);
    // Before a rainbow or big bonus blob: the count restarts and an active gate goes.
    void ResetCounter();
    bool IsActive() const { return isActive; }
    // The active gate, or none.
    Multiplier* ActiveGate() const;

    static const blob::Prefab& DefaultGateTemplate();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Attach();
    void CreateGate();
    std::int32_t DrawPeriod() const;

    bool isActive = false;
    blob::Weak<BlobSpawner> launcher;
    blob::EventToken spawnToken = 0;
};
