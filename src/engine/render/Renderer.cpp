/*
 * Keeps a renderer in the shared registry while it is enabled, links it with an Outline found on
 * enabling, and manages its shared and own materials.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Outline.h"
#include "engine/render/RenderRegistry.h"

namespace blob {

Renderer::~Renderer() {
    // Removal here also covers a renderer destroyed while still enabled.
    RenderRegistry::Remove(RenderRegistry::Renderers(), this);
    if (m_outline && m_outline->m_target == this) m_outline->m_target = nullptr;  // it may outlive us
}

void Renderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Renderers(), static_cast<Renderer*>(this));
    // An outline enabled before this renderer existed found nothing to attach to.
    if (!m_outline)
        if (Outline* o = GetComponent<Outline>(); o && o->IsActiveAndEnabled() && !o->m_target) {
            o->m_target = this;
            m_outline = o;
        }
}
void Renderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::Renderers(), static_cast<Renderer*>(this)); }

void Renderer::SetSharedMaterial(MaterialRef m) {
    sharedMaterial = std::move(m);
    ownMaterial.reset();
}

Material* Renderer::GetMaterial() {
    // The copy is made once and kept, so repeated calls return the same object until
    // SetSharedMaterial drops it or SetMaterial replaces it.
    if (!ownMaterial) ownMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return ownMaterial.get();
}

void Renderer::SetMaterial(MaterialRef ownCopy) { ownMaterial = std::move(ownCopy); }

}  // namespace blob
