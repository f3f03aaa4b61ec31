#pragma once
// The two-state animator of a bonus or rewarded button: "Pulse" beats the node's scale
// (real time, so it also beats while the game is paused), "Idle" rests it at its own scale.
// Playing the state already playing changes nothing.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class PulseAnimator : public blob::Component {
public:
    static constexpr const char* PULSE = "Pulse";
    static constexpr const char* IDLE = "Idle";
    float beatSeconds = 0.6f;
    float beatScale = 1.12f;

    void Play(std::string_view state);
    const std::string& State() const { return state; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    std::string state = IDLE;
    blob::Vector3 restScale{1};
    blob::Tween beat;
};
