#include "engine/tween/TweenTarget.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"

namespace blob {

void TweenTarget::Set(Node* node) {
    Clear();
    if (!node) return;
    m_key = node;
    m_life = node->LifeToken();
    m_node = node;
}

void TweenTarget::Set(Component* component) {
    Clear();
    if (!component) return;
    m_key = component;
    m_life = component->LifeToken();
    // The node's flag drops as soon as its destruction is asked for, the component's only
    // when it is torn down at the end of the frame: watch both.
    m_node = component->NodePtr();
    if (m_node) m_nodeLife = m_node->LifeToken();
}

void TweenTarget::Set(const std::shared_ptr<Material>& material) {
    Clear();
    if (!material) return;
    m_key = material.get();
    m_object = std::static_pointer_cast<const void>(material);
    m_watchesObject = true;
}

bool TweenTarget::SurvivesSceneLoad() const { return m_node && Alive() && m_node->IsPersistent(); }

}  // namespace blob
