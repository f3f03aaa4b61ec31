#pragma once
// Turns every active canvas into one list of textured triangles each frame (canvases in
// sorting order, each tree in drawing order) and hands it to the GPU. The list is built
// headless too, so tests can see what would be drawn.
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UiDrawList.h"

namespace blob {

class UiRenderer : public SceneSingleton<UiRenderer>, public FrameSystem {
public:
    const UiDrawList& DrawList() const { return list; }
    // Rebuilds the draw list from the canvases as they are now.
    void Build();

    void OnRender() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiDrawList list;
};

}  // namespace blob
