#pragma once
// The readiness look of a rewarded button: pulsing and shown while its placement has an
// advertisement ready, resting and hidden while not. With a publisher SDK of major version
// 3 or older it also checks every second while shown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace blob { class Image; }
class PulseAnimator;
class RVIcon;

class RVVisualFeedback : public blob::Component {
public:
    PulseAnimator* m_ButtonAnimator = nullptr;
    RVIcon* m_RvIcon = nullptr;
    blob::Image* m_ButtonBackground = nullptr;
    blob::Color m_InitialBackgroundColor = blob::Color::White();
    bool m_IsTamberly4Plus = false;
    std::string adsName;

    void SetInteractable(bool b);
    void CheckIfAvailable();
    // The major version of a dotted version text ("4.1.0" -> 4; unreadable: 0).
    static int MajorVersion(const std::string& version);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    blob::Routine RepeatCheck();
    blob::RoutineHandle repeat;
};
