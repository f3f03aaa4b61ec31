#pragma once
// The liquid gauge of a new-levels lock: how full it is, and a slosh that each arriving
// droplet stirs up and that settles by itself. Drawn by two materials ("Fill", "W1", "W2",
// "_Color", "_FresnelColor"); where the shader ignores them, the `liquid` node shows the
// level by its height and the slosh by its tilt.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/level/RangeFloat.h"

class Wobble : public blob::Component {
public:
    void SetFill(float value);
    void AddWobble(float wobble);

    float maxWobble = 15;
    float wobbleSpeed = 5;
    float recoveryRate = 1;
    blob::MaterialRef inner;   // authored
    blob::MaterialRef outter;  // authored
    RangeFloat fillRange{0, 1};
    float wobblePunch = 1;
    float wobbleAmountToAddX = 0;
    float wobbleAmountToAddZ = 0;
    blob::Node* liquid = nullptr;  // authored; scaled in y from 0 (empty) to 1 (full)

    float CurrentFill() const { return currentFill; }

protected:
    void Start() override;
    void Update() override;

private:
    float currentFill = 0;
    float fillValue = 0;  // 0..1
};
