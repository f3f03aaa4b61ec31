/*
 * Drives each panel through closed, opening, open and closing, with one progress value from 0 to 1
 * behind both animations. Open and Close set the state and notify, Step moves the progress and
 * sends the end notification, and Apply turns progress into alpha and scale. Update feeds Step
 * with unscaled time, while Finish feeds it a huge step. Notifications may call back into the
 * manager, so the state is read again after they return.
 */
#include "engine/ui/PanelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace blob {

namespace {

float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
// Rises from 0 to 1 but passes 1 on the way: t = 0.5 gives about 1.09, so an opening Pop panel is
// briefly scaled to about 1.013.
float EaseOutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

}  // namespace

void PanelManager::Start() {
    if (!setUp) SetUp();
}

void PanelManager::SetUp() {
    // Set before any notification, because Open and Get call SetUp while this is false and would
    // enter it again.
    setUp = true;
    std::vector<Panel*> found;
    GetScene().FindObjectsOfType<Panel>(found, true);
    for (Panel* p : found)
        if (std::none_of(panels.begin(), panels.end(), [&](const Weak<Panel>& w) { return w == p; })) panels.emplace_back(p);
    // Index loops: a notification may open a panel that registers another.
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (Panel* p = panels[i].Get()) Init(p);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        Panel* p = panels[i].Get();
        // An OnInit may already have opened this panel; hiding it here would undo that.
        if (!p || p->state != PanelState::Closed) continue;
        if (p->openAtStart) {
            Open(p);
            Finish(p);
        } else {
            p->GetNode().SetActive(false);
        }
    }
}

void PanelManager::Register(Panel* panel) {
    if (!panel || std::any_of(panels.begin(), panels.end(), [&](const Weak<Panel>& w) { return w == panel; })) return;
    panels.emplace_back(panel);
    if (!setUp) return;
    Init(panel);
    if (panel->openAtStart && panel->state == PanelState::Closed) {
        Open(panel);
        Finish(panel);
    }
}

void PanelManager::Init(Panel* p) {
    if (p->initialised) return;
    p->initialised = true;
    if (p->fullScreen) p->EnsureHitArea();
    p->OnInit();
}

Panel* PanelManager::Open(Panel* p) {
    if (!p) return nullptr;
    if (!setUp) SetUp();
    Register(p);
    Init(p);
    if (p->IsOpen()) return p;
    p->GetNode().SetActive(true);
    p->state = PanelState::Opening;
    p->OnOpen();
    // A zero step shows the starting look at once, and completes immediately when the panel has no
    // animation or no duration. It is skipped if OnOpen changed the state, for example by closing
    // the panel.
    if (p->state == PanelState::Opening) Step(p, 0);
    return p;
}

Panel* PanelManager::Close(Panel* p) {
    if (!p || p->state == PanelState::Closed || p->state == PanelState::Closing) return p;
    p->state = PanelState::Closing;
    p->OnClose();
    if (p->state == PanelState::Closing) Step(p, 0);
    return p;
}

void PanelManager::Finish(Panel* p) {
    if (p && (p->state == PanelState::Opening || p->state == PanelState::Closing)) Step(p, 1e9f);
}

// Advances the panel's animation and sends the end notification when it completes.
void PanelManager::Step(Panel* p, float dt) {
    const bool opening = p->state == PanelState::Opening;
    const float duration = p->animation == PanelAnimation::None ? 0.0f : (opening ? p->openDuration : p->closeDuration);
    const float delta = duration > 0 ? dt / duration : 1.0f;
    // Progress carries over when the direction changes: closing at 0.4 with a 0.2 s duration takes
    // 0.08 s, not the full time.
    p->progress = std::clamp(p->progress + (opening ? delta : -delta), 0.0f, 1.0f);
    Apply(p);
    if (opening && p->progress >= 1) {
        p->state = PanelState::Open;
        p->OnOpenEnd();
    } else if (!opening && p->progress <= 0) {
        p->state = PanelState::Closed;
        p->OnCloseEnd();
        // OnCloseEnd may have reopened the panel, which must then stay active.
        if (p->state == PanelState::Closed) p->GetNode().SetActive(false);
    }
}

void PanelManager::Apply(Panel* p) const {
    if (p->animation == PanelAnimation::None) return;
    auto* group = p->GetComponent<CanvasGroup>();
    if (!group) group = p->GetNode().AddComponent<CanvasGroup>();
    const float t = p->progress;
    group->SetAlpha(EaseOutCubic(t));
    group->SetInteractable(p->state != PanelState::Closing);
    if (p->animation == PanelAnimation::Pop) {
        const float s = p->state == PanelState::Closing ? LerpF(0.9f, 1.0f, EaseOutCubic(t)) : LerpF(0.85f, 1.0f, EaseOutBack(t));
        p->GetNode().SetLocalScale(Vector3(s, s, 1));
    }
}

void PanelManager::Update() {
    const float dt = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        Panel* p = panels[i].Get();
        if (!p || p->state == PanelState::Closed || !p->GetNode().ActiveInHierarchy()) continue;
        p->PanelUpdate();
        // PanelUpdate may have opened or closed the panel, so the state is tested after it.
        if (p->state == PanelState::Opening || p->state == PanelState::Closing) Step(p, dt);
    }
}

}  // namespace blob
