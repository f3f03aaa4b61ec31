#pragma once
// A screen or dialog managed by the PanelManager, opened and closed by its type.
// Notifications, in this order over a panel's life:
//   OnInit       once, when the manager sets the panel up (before any opening)
//   OnOpen       opening begins (the node is active again)
//   OnOpenEnd    the opening animation has finished
//   OnClose      closing begins
//   OnCloseEnd   the closing animation has finished (the node is then inactive)
//   PanelUpdate  every frame while the panel is shown (opening, open or closing)
// A full-screen panel covers the canvas with an invisible hit area and receives the
// pointer down and up of presses that no widget above it took.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace blob {

class PanelManager;
class RaycastArea;

enum class PanelState { Closed, Opening, Open, Closing };
enum class PanelAnimation { None, Fade, Pop };  // Pop: fade with a slight scale-up

class Panel : public Component, public PointerHandler {
public:
    PanelState State() const { return state; }
    bool IsOpen() const { return state == PanelState::Open || state == PanelState::Opening; }
    bool IsInitialised() const { return initialised; }
    bool IsFullScreen() const { return fullScreen; }
    void SetFullScreen(bool v);
    bool OpenAtStart() const { return openAtStart; }
    void SetOpenAtStart(bool v) { openAtStart = v; }
    PanelAnimation Animation() const { return animation; }
    void SetAnimation(PanelAnimation a) { animation = a; }
    float OpenDuration() const { return openDuration; }
    void SetOpenDuration(float s) { openDuration = s; }
    float CloseDuration() const { return closeDuration; }
    void SetCloseDuration(float s) { closeDuration = s; }
    RaycastArea* HitArea() const { return hitArea; }

    // The toolkit's own handling of a full-screen press; overrides call this first.
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    virtual void OnInit() {}
    virtual void OnOpen() {}
    virtual void OnOpenEnd() {}
    virtual void OnClose() {}
    virtual void OnCloseEnd() {}
    virtual void PanelUpdate() {}

    void OnCreate() override;

private:
    friend class PanelManager;
    void EnsureHitArea();

    PanelState state = PanelState::Closed;
    bool initialised = false;
    bool fullScreen = false;
    bool openAtStart = false;
    PanelAnimation animation = PanelAnimation::Pop;
    float openDuration = 0.25f;
    float closeDuration = 0.2f;
    float progress = 0;  // 0 closed .. 1 open, on unscaled time
    RaycastArea* hitArea = nullptr;
};

}  // namespace blob
