#pragma once
// What a tween animates: the key Kill(target) looks for, and the liveness it watches so that
// a tween stops by itself once its node, component or material has gone.
#include <memory>

namespace blob {

class Component;
class Material;
class Node;

class TweenTarget {
public:
    void Set(Node* node);
    void Set(Component* component);
    void Set(const std::shared_ptr<Material>& material);
    void Clear() { *this = TweenTarget{}; }

    const void* Key() const { return m_key; }
    bool HasTarget() const { return m_key != nullptr; }
    // True while every watched object lives (always for a tween without a target).
    bool Alive() const {
        if (m_life && !*m_life) return false;
        if (m_nodeLife && !*m_nodeLife) return false;
        return !m_watchesObject || !m_object.expired();
    }
    // Tweens survive a scene load only when bound to something that does.
    bool SurvivesSceneLoad() const;

private:
    const void* m_key = nullptr;
    std::shared_ptr<const bool> m_life, m_nodeLife;
    std::weak_ptr<const void> m_object;
    bool m_watchesObject = false;
    Node* m_node = nullptr;
};

}  // namespace blob
