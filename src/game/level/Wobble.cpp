/*
 * Drives a liquid gauge through two optional materials and an optional node. SetFill sets the
 * level at once, while AddWobble only raises two amplitudes, which Update then shrinks each frame
 * and multiplies by a sine of the game time. Start empties the gauge and picks its colour from the
 * palette by level number.
 */
#include "game/level/Wobble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobColorUtility.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

void Wobble::Start() {
    SetFill(0);
    BlobColorUtility* colours = BlobColorUtility::Instance();
    if (!colours || colours->Colors().empty()) return;
    const std::int32_t level = LevelManager::Instance() ? LevelManager::Instance()->Level() : 1;
    const auto n = static_cast<std::int32_t>(colours->Colors().size());
    // The double modulo keeps the index in range for negative levels too: with 4 colours, level 5
    // gives 1 and level -1 gives 3.
    const Color c = colours->Colors()[static_cast<std::size_t>(((level % n) + n) % n)];
    if (inner) inner->SetColor("_Color", c);
    if (outter) {
        outter->SetColor("_Color", c);
        outter->SetColor("_FresnelColor", c);
    }
}

void Wobble::SetFill(float value) {
    fillValue = Clamp01(value);
    currentFill = LerpF(fillRange.Min, fillRange.Max, fillValue);
    if (inner) inner->SetFloat("Fill", currentFill);
    if (outter) outter->SetFloat("Fill", currentFill);
    if (liquid) {
        Vector3 s = liquid->LocalScale();
        // A small floor instead of 0, since a scale of 0 on one axis cannot be inverted.
        s.y = std::max(fillValue, 0.001f);
        liquid->SetLocalScale(s);
    }
}

void Wobble::AddWobble(float wobble) {
    // Punches add up but stop at maxWobble, so a rush of droplets cannot tilt the liquid without
    // limit.
    wobbleAmountToAddX = std::min(wobbleAmountToAddX + wobblePunch * wobble, maxWobble);
    wobbleAmountToAddZ = std::min(wobbleAmountToAddZ + wobblePunch * wobble, maxWobble);
}

void Wobble::Update() {
    // The fraction lost this frame: at 0.02 s and a rate of 1, an amplitude of 10 drops to 9.8.
    const float k = Time::DeltaTime() * recoveryRate;
    wobbleAmountToAddX = LerpF(wobbleAmountToAddX, 0, k);
    wobbleAmountToAddZ = LerpF(wobbleAmountToAddZ, 0, k);
    const float s = std::sin(wobbleSpeed * Time::GameTime());
    const float w1 = wobbleAmountToAddX * s, w2 = wobbleAmountToAddZ * s;
    if (inner) {
        inner->SetFloat("W1", w1);
        inner->SetFloat("W2", w2);
    }
    if (outter) {
        outter->SetFloat("W1", w1);
        outter->SetFloat("W2", w2);
    }
    // The amplitudes read as degrees of tilt of the visible liquid.
    if (liquid) liquid->SetLocalEulerAngles({0, 0, w1});
}
