#pragma once
// Turns every active canvas into one list of textured quads each frame (canvases in
// sorting order, each tree in drawing order) and hands it to the renderer's UI batch,
// above the 3D scene. The list can be built without a GPU, so tests can see what would
// be drawn.
#include "engine/core/Singleton.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/UiDrawList.h"

namespace blob {

class UiRenderer : public SceneSingleton<UiRenderer>, public UiDrawSource {
public:
    static constexpr int DRAW_ORDER = 100;  // above other UI sources (debug overlays draw later)

    const UiDrawList& DrawList() const { return list; }
    // Rebuilds the draw list from the canvases as they are now.
    void Build();
    void DrawUi(UiBatch& batch) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UiDrawList list;
};

}  // namespace blob
