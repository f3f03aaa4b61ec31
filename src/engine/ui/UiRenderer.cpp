/*
 * Works in two steps: Build flattens the active canvases into the quad list, then DrawUi passes
 * the quads to the batch with their page textures. Textures are fetched only after Build, so
 * glyphs packed while the graphics populate are part of the upload. The batch knows this source
 * only while it is enabled.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiResources.h"

namespace blob {

void UiRenderer::OnEnable() { UiBatch::AddSource(this, DRAW_ORDER); }
void UiRenderer::OnDisable() { UiBatch::RemoveSource(this); }

void UiRenderer::Build() {
    list.Clear();
    UiResources& resources = UiResources::Get();
    for (const Canvas* canvas : Canvas::Active()) {
        UiDrawContext ctx{list, resources, canvas->ScaleFactor()};
        canvas->Walk([&](Node& node, const UiFrame& frame, const UiState& state) {
            // A fully faded node never reaches Populate, which saves its layout work.
            if (state.alpha <= 0) return;
            for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
                Component* c = node.GetComponentAt(i);
                if (c->GetUiKind() == Component::UiKind::Graphic && c->IsActiveAndEnabled())
                    static_cast<Graphic*>(c)->Populate(ctx, frame, state.alpha);
            }
        });
    }
}

void UiRenderer::DrawUi(UiBatch& batch) {
    Build();
    UiResources& resources = UiResources::Get();
    // Runs of quads share a page: look its texture up (and send its new glyphs) once a run.
    int page = -1;
    const Texture* texture = nullptr;
    for (const UiQuad& q : list.Quads()) {
        // Quads on pages 0, 0, 1, 0 cost three lookups, as drawing order is kept rather than
        // sorted by page. A negative page is looked up each time and yields a null texture.
        if (q.page != page || page < 0) page = q.page, texture = resources.PageTexture(page);
        batch.AddQuad(q.corners, q.uvs, q.rgba, texture);
    }
}

}  // namespace blob
