/*
 * Puts a theme's wall or background material on the mesh renderers under a part; the two parts
 * differ only in the material they pick.
 */
#include "game/level/ZoningSurfaces.h"

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/level/ZoningData.h"

using namespace blob;

namespace {
void ZoningTakeMaterial(const Node& node, const MaterialRef& material) {
    // A theme that lacks this material leaves the renderers as they are.
    if (!material) return;
    std::vector<MeshRenderer*> renderers;
    node.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->SetSharedMaterial(material);
}
}  // namespace

void WallVisual::SwitchVisual(const ZoningData& data) { ZoningTakeMaterial(GetNode(), data.WallMaterial); }

void Background::SwitchVisual(const ZoningData& data) { ZoningTakeMaterial(GetNode(), data.BackgroundMaterial); }
