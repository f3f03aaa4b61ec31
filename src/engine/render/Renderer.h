#pragma once
// Base of every component that draws: it holds the shared material and, once asked for,
// the object's own copy. The render system finds live renderers through RenderRegistry.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace blob {

class Camera;
class DynamicGeometry;
class Outline;

class Renderer : public Component {
public:
    enum class Kind { Mesh, SkinnedMesh, Dynamic };
    ~Renderer() override;
    virtual Kind GetKind() const = 0;

    // The material shared with every renderer that uses it. Setting it drops this
    // renderer's own copy, as assigning a shared material does in most engines.
    const MaterialRef& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(MaterialRef m);
    // This renderer's own copy of its material, made from the shared one on first call;
    // changes to it affect only this renderer.
    Material* GetMaterial();
    void SetMaterial(MaterialRef ownCopy);  // installs a material as this renderer's own
    bool HasOwnMaterial() const { return ownMaterial != nullptr; }
    // What the renderer draws with: its own copy if it has one, else the shared material.
    Material* ActiveMaterial() const { return ownMaterial ? ownMaterial.get() : sharedMaterial.get(); }

    // Ties inside one render queue of dynamic geometry: higher draws later (on top).
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    Outline* GetOutline() const { return m_outline; }

    // Dynamic renderers write their world-space geometry here once per camera per frame.
    virtual void BuildGeometry(DynamicGeometry& /*out*/, const Camera& /*camera*/) const {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Outline;
    MaterialRef sharedMaterial;
    MaterialRef ownMaterial;
    int sortingOrder = 0;
    Outline* m_outline = nullptr;
};

}  // namespace blob
