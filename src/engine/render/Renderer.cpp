#include "engine/render/Renderer.h"

#include "engine/render/RenderRegistry.h"

namespace blob {

Renderer::~Renderer() { RenderRegistry::Remove(RenderRegistry::Renderers(), this); }

void Renderer::OnEnable() { RenderRegistry::Add(RenderRegistry::Renderers(), static_cast<Renderer*>(this)); }
void Renderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Renderers(), static_cast<Renderer*>(this)); }

void Renderer::SetSharedMaterial(MaterialRef m) {
    sharedMaterial = std::move(m);
    ownMaterial.reset();
}

Material* Renderer::GetMaterial() {
    if (!ownMaterial) ownMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return ownMaterial.get();
}

void Renderer::SetMaterial(MaterialRef ownCopy) { ownMaterial = std::move(ownCopy); }

}  // namespace blob
