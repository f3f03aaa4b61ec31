/*
 * Asks the SDK whether a placement is ready and shows or hides the button's node to match.
 * OnCreate fills in unset references and picks the mode by SDK version; OnEnable reads the
 * readiness afresh and, up to version 3, starts a repeated check.
 */
#include "game/services/RVVisualFeedback.h"

#include <cstdlib>

#include "engine/ui/Image.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/PulseAnimator.h"
#include "game/services/RVIcon.h"
#include "ports/PublisherSdk.h"
#include "ports/RegionalAdsSdk.h"

using namespace blob;

int RVVisualFeedback::MajorVersion(const std::string& version) { return std::atoi(version.c_str()); }

void RVVisualFeedback::OnCreate() {
    if (!m_ButtonAnimator) m_ButtonAnimator = GetComponent<PulseAnimator>();
    if (!m_RvIcon) m_RvIcon = GetComponentInChildren<RVIcon>(true);
    if (!m_ButtonBackground) m_ButtonBackground = GetComponent<Image>();
    if (m_ButtonBackground) m_InitialBackgroundColor = m_ButtonBackground->GetColor();
    m_IsTamberly4Plus = MajorVersion(Hypercasual::Core::PublisherSdk::Current().VersionText()) > 3;
    // Readiness is asked during creation on this path, so adsName must be set before then.
    if (m_IsTamberly4Plus) SetInteractable(RegionalAdsSdk::Current().IsReady(adsName));
}

void RVVisualFeedback::OnEnable() {
    const bool ready = RegionalAdsSdk::Current().IsReady(adsName);
    SetInteractable(ready);
    // Reported once per enabling; the repeated check sends no event.
    if (ready) OriginAdsRect::TjAdReadyPos(adsName);
    // SetInteractable may just have hidden the node, and a hidden one must not start the routine.
    if (!m_IsTamberly4Plus && IsActiveAndEnabled()) repeat = StartRoutine(RepeatCheck());
}

void RVVisualFeedback::OnDisable() { StopRoutine(repeat); }

Routine RVVisualFeedback::RepeatCheck() {
    // The loop has no exit of its own; OnDisable stops it.
    for (;;) {
        CheckIfAvailable();
        co_await WaitSeconds(1);
    }
}

void RVVisualFeedback::SetInteractable(bool b) {
    if (m_ButtonAnimator) m_ButtonAnimator->Play(b ? PulseAnimator::PULSE : PulseAnimator::IDLE);
    // A button hidden here stays hidden until something shows it again.
    GetNode().SetActive(b);
}

void RVVisualFeedback::CheckIfAvailable() { SetInteractable(RegionalAdsSdk::Current().IsReady(adsName)); }
