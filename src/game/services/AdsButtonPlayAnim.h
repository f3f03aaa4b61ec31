#pragma once
// The attention pulse of the bonus buttons: after totalCount1 seconds without a merge the
// first button pulses, after totalCount2 the second one instead; every merge starts the
// count again and rests the buttons.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PulseAnimator;

class AdsButtonPlayAnim : public blob::Component {
public:
    float totalCount1 = 15;
    float totalCount2 = 25;
    PulseAnimator* animator1 = nullptr;
    PulseAnimator* animator2 = nullptr;
    bool isStart = false;
    float countTime = 0;

    void StopAnim1();
    void StopAnim2();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    blob::EventToken stop1 = 0, stop2 = 0;
};
