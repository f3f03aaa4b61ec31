/*
 * Gives generators their shared setup: a collector found or created on demand, and a way to build
 * a template into an active tree. Collector access does not depend on Initialize having run, as it
 * goes through EnsureCollector.
 */
#include "framework/Generator.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/DefaultCollector.h"

namespace Hypercasual::Core {

void Generator::Initialize() {
    EnsureCollector();
    // A generator may have no positioner; the collector is set up either way.
    if (IPositioner* p = GetPositioner()) p->Initialize(this);
}

Collector* Generator::EnsureCollector() {
    if (!collector) collector = GetComponent<Collector>();
    if (!collector) collector = GetNode().AddComponent<DefaultCollector>();
    return collector;
}

blob::Node* Generator::Instantiate(const blob::Prefab& template_, blob::Node* parent) {
    if (!template_.build) {
        blob::Log::Error("template '{}' has no build function; nothing generated", template_.name);
        return nullptr;
    }
    blob::Scene& scene = blob::Scene::Current();
    blob::Scene::BuildScope scope(scene);
    blob::Node* root = template_.build(scene, parent);
    // The build function may itself return null, so callers must check the result even for a
    // template that has one.
    if (root) root->SetActive(true);
    return root;
}

}  // namespace Hypercasual::Core
