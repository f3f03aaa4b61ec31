#pragma once
// Opens, closes and finds the scene's panels by their type. On its first frame it finds
// every panel of the scene (inactive ones too), calls OnInit on each in scene order,
// shows those marked open-at-start at once and hides the rest. Opening and closing
// animate the panel's alpha (and scale, for Pop) on real time, so they run while the
// game is paused.
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/ui/Panel.h"

namespace blob {

class PanelManager : public SceneSingleton<PanelManager> {
public:
    template <class T> T* Get();
    template <class T> T* Open() { return static_cast<T*>(Open(Get<T>())); }
    template <class T> T* Close() { return static_cast<T*>(Close(Get<T>())); }
    template <class T> bool IsOpen() { T* p = Get<T>(); return p && p->IsOpen(); }

    // Null-safe; opening an open panel or closing a closed one does nothing.
    Panel* Open(Panel* panel);
    Panel* Close(Panel* panel);
    // Jumps any running animation of the panel to its end.
    void Finish(Panel* panel);

    void Register(Panel* panel);
    bool IsSetUp() const { return setUp; }
    std::size_t PanelCount() const { return panels.size(); }

protected:
    void Start() override;
    void Update() override;

private:
    void SetUp();
    void Init(Panel* p);
    void Step(Panel* p, float dt);
    void Apply(Panel* p) const;

    std::vector<Weak<Panel>> panels;
    bool setUp = false;
};

template <class T>
T* PanelManager::Get() {
    if (!setUp) SetUp();
    for (const auto& w : panels)
        if (auto* t = dynamic_cast<T*>(w.Get())) return t;
    // A panel made after the set-up while inactive: look once more through the scene.
    if (T* t = GetScene().FindObjectOfType<T>(true)) {
        Register(t);
        return t;
    }
    return nullptr;
}

}  // namespace blob
