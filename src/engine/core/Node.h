/*
 * Declares the tree node and defines its templates for adding and finding components. Setters
 * write local values and mark the cached matrices stale; const getters rebuild them on demand,
 * which is why those fields are mutable. A node or component marked for destruction can still sit
 * in its list, where it is counted and reachable by index, while searches by name or type pass
 * over it. Pointers handed out do not own anything; a life token turns false when its node goes.
 */
#pragma once
// A scene object: name, tag, active flag, a place in the transform tree and its components.
// Nodes are created through Scene::CreateNode and owned by their parent (roots by the scene);
// Scene::Destroy removes one at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace blob {

class Scene;

class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return *m_scene; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    // --- activity
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyRequested; }
    bool IsPersistent() const;  // survives scene loads (itself or its root)

    // --- hierarchy
    Node* Parent() const { return m_parent; }
    Node* Root();
    // Keeps the world pose by default, as editors do.
    void SetParent(Node* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return m_children.size(); }
    // Room for `n` children, so that a node filled and emptied in play keeps its storage.
    void ReserveChildren(std::size_t n) { m_children.reserve(n); }
    // The index is not checked and must be below ChildCount().
    Node* GetChild(std::size_t i) const { return m_children[i].get(); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;
    // Direct child by name, or a path "a/b/c" below this node.
    Node* Find(std::string_view path) const;
    // Depth-first search of the subtree (this node excluded).
    Node* FindDeep(std::string_view name, bool includeInactive = true) const;

    // --- transform (local)
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) { m_localPosition = p; MarkDirty(); }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) { m_localRotation = q; MarkDirty(); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
        m_localPosition = p;
        m_localRotation = q;
        MarkDirty();
    }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) { m_localScale = s; MarkDirty(); }
    void SetLocalScale(float s) { SetLocalScale(Vector3(s)); }
    Vector3 LocalEulerAngles() const;
    // The angles themselves are not stored, so LocalEulerAngles may return another triple for the
    // same rotation.
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    // --- transform (world)
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const;
    // Refers to the node's own cache, which a later rebuild overwrites; copy it to keep the
    // present pose.
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;     // rotation and scale
    Vector3 InverseTransformVector(const Vector3& v) const;
    // The three axes ignore scale, and have unit length as long as the rotations up the tree are
    // unit quaternions.
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // --- components
    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // Includes components marked for destruction; check IsDestroyed() when going through them by
    // index.
    std::size_t ComponentCount() const { return m_components.size(); }
    Component* GetComponentAt(std::size_t i) const { return m_components[i].get(); }

    // Shared, so it can still be read after the node's memory is gone. It is created on the first
    // call, and a node that nobody watches allocates nothing for it.
    std::shared_ptr<const bool> LifeToken();

private:
    friend class Scene;
    Node(Scene& scene, std::string name);

    Component* AttachComponent(std::unique_ptr<Component> c);
    void MarkDirty() const;
    void RecomputeWorld() const;
    void RefreshActiveInHierarchy();
    template <class Fn> void ForEachInSubtree(Fn&& fn, bool includeInactive) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    // m_activeSelf combined with the flags of all ancestors. It is a cache, so a change of parent
    // or of a flag must be followed by RefreshActiveInHierarchy.
    bool m_activeInHierarchy = true;
    bool m_destroyRequested = false;
    bool m_tornDown = false;  // its teardown has begun: it keeps its place and nothing on it wakes
    bool m_persistent = false;
    std::uint64_t m_walkStamp = 0;  // see Scene::ForEachIn
    // Not an owner: the parent owns this node through its m_children. Null means a root, held by
    // the scene.
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    Vector3 m_localPosition{0, 0, 0};
    // glm takes w first, so this is the identity rotation.
    Quaternion m_localRotation{1, 0, 0, 0};
    Vector3 m_localScale{1, 1, 1};
    mutable Matrix4 m_world{1.0f};
    mutable Matrix4 m_worldInverse{1.0f};  // of m_world, made when first asked for
    // Starts true so that the first read builds the matrix.
    mutable bool m_worldDirty = true;
    mutable bool m_inverseStale = true;
    // Null until LifeToken() is first called. Holders get a pointer to const, so they can read the
    // value but not change it.
    std::shared_ptr<bool> m_alive;
};

// ---------------------------------------------------------------- templates

template <class Fn>
void Node::ForEachInSubtree(Fn&& fn, bool includeInactive) const {
    for (const auto& child : m_children) {
        // A node is visited before its children. With includeInactive false, a child whose own
        // flag is off is skipped together with everything below it.
        if (!includeInactive && !child->m_activeSelf) continue;
        if (!fn(*child)) return;
        child->ForEachInSubtree(fn, includeInactive);
    }
}

template <class T, class... A>
T* Node::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->m_destroyRequested) continue;
        // The cast can cross to another base, so T may be an interface that does not derive from
        // Component, such as Spawnable. The first match in list order wins.
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void Node::GetComponents(std::vector<T*>& out) const {
    // Appends without clearing `out`, which lets GetComponentsInChildren collect from many nodes
    // into one list.
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyRequested) out.push_back(t);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || m_activeInHierarchy)
        if (T* t = GetComponent<T>()) return t;
    T* found = nullptr;
    ForEachInSubtree([&](const Node& n) {
        found = n.GetComponent<T>();
        return found == nullptr;
    }, includeInactive);
    return found;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || m_activeInHierarchy) GetComponents<T>(out);
    ForEachInSubtree([&](const Node& n) {
        n.GetComponents<T>(out);
        return true;
    }, includeInactive);
}

template <class T>
T* Node::GetComponentInParent() const {
    // Starts at this node itself, not at its parent, and takes the nearest match; activity plays
    // no part.
    for (const Node* n = this; n; n = n->m_parent)
        if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
}

// These bodies need the complete Node class, so they stand after it. They work only once
// AttachComponent has set m_node, so not in a component's constructor.
template <class T> T* Component::GetComponent() const { return m_node->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_node->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return m_node->GetComponentInParent<T>(); }

}  // namespace blob
