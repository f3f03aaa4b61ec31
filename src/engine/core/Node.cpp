/*
 * Keeps a tree of owned nodes with their activity flags, transforms and components. Local
 * position, rotation and scale are the source of truth; the world matrix and its inverse are
 * caches, rebuilt when read after a change, ancestors first. A move to another parent passes
 * ownership through the scene, then settles the local pose, the caches and the activity flags in
 * that order. The scene is told of a change only after the node's own state is up to date.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace blob {

Node::Node(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

Node::~Node() {
    // Holders of a life token see false before any child or component starts to go.
    if (m_alive) *m_alive = false;
    // Children before components, so that a child's teardown may still read its parent.
    m_children.clear();
    m_components.clear();
}

std::shared_ptr<const bool> Node::LifeToken() {
    if (!m_alive) m_alive = std::make_shared<bool>(!m_destroyRequested);
    return m_alive;
}

bool Node::IsPersistent() const {
    const Node* n = this;
    while (n->m_parent) n = n->m_parent;
    // Only the root's flag is read, so every node of a tree gives the same answer.
    return n->m_persistent;
}

Node* Node::Root() {
    Node* n = this;
    while (n->m_parent) n = n->m_parent;
    return n;
}

// ---------------------------------------------------------------- activity

void Node::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    m_scene->RefreshSubtree(this);
}

void Node::RefreshActiveInHierarchy() {
    // Needs the parent's flag to be current, hence the walk from the top down. Under an inactive
    // parent, a child whose own flag is on still gets false here, and true again once the parent's
    // result is true.
    m_activeInHierarchy = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    for (auto& c : m_children) c->RefreshActiveInHierarchy();
}

// ---------------------------------------------------------------- hierarchy

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // A move below itself would close a cycle, and the loops that climb m_parent would never end.
    // A null parent makes the node a root.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", m_name, parent->m_name);
        return;
    }
    // The teardown walk frees what is in the subtree when it ends: a node moved out of it
    // would linger destroyed, one moved in would be freed without its OnDestroy.
    if (m_tornDown) {
        Log::Warn("SetParent: '{}' is being destroyed and stays where it is", m_name);
        return;
    }
    if (parent && parent->m_tornDown) {
        Log::Warn("SetParent: '{}' stays where it is: its new parent '{}' is being destroyed", m_name, parent->m_name);
        return;
    }
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<Node> self = m_scene->DetachNode(this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(std::move(self));
    else m_scene->m_roots.push_back(std::move(self));

    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1);
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = parent ? glm::inverse(parent->Rotation()) * worldRot : worldRot;
        // Undoes the parent's scale per axis: world 2 under parent -4 gives 2 / 4 * -1 = -0.5, and
        // -4 * -0.5 is 2 again. The floor of 1e-6 avoids a division by zero; where the parent's
        // scale is 0, sign() makes the result 0.
        m_localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    }
    MarkDirty();
    RefreshActiveInHierarchy();
    m_scene->RefreshSubtree(this);
}

std::size_t Node::SiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    std::size_t from = SiblingIndex();
    // The limit is the last place after the removal below, when the list is one shorter. In [A, B,
    // C], moving A to index 2 leaves [B, C] and then gives [B, C, A].
    index = std::min(index, list.size() - 1);
    auto item = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

void Node::SetAsLastSibling() {
    auto& list = m_parent ? m_parent->m_children : m_scene->m_roots;
    SetSiblingIndex(list.size() - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = m_parent; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

// Takes one path part per round and goes down into the first child of that name not marked for
// destruction, without coming back to try a namesake. An empty path gives null; "a/" finds the
// same node as "a".
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : n->m_children)
            if (c->m_name == part && !c->m_destroyRequested) { next = c.get(); break; }
        if (!next) return nullptr;
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n == this ? nullptr : const_cast<Node*>(n);
}

Node* Node::FindDeep(std::string_view name, bool includeInactive) const {
    Node* found = nullptr;
    ForEachInSubtree([&](const Node& n) {
        if (n.m_name == name && !n.m_destroyRequested) found = const_cast<Node*>(&n);
        return found == nullptr;
    }, includeInactive);
    return found;
}

// ---------------------------------------------------------------- transform

void Node::MarkDirty() const {
    // A dirty node's descendants are dirty already: they can only be cleaned through it.
    if (m_worldDirty && !m_children.empty()) {
        for (const auto& c : m_children) c->MarkDirty();
        return;
    }
    m_worldDirty = true;
    for (const auto& c : m_children)
        if (!c->m_worldDirty) c->MarkDirty();
}

void Node::RecomputeWorld() const {
    // Translation * rotation * scale written out: the rotation's columns scaled, the
    // position last (+0 keeps the zeros the products would give); two products fewer.
    Matrix4 local = glm::mat4_cast(m_localRotation);
    local[0] *= m_localScale.x;
    local[1] *= m_localScale.y;
    local[2] *= m_localScale.z;
    local[3] = Vector4(m_localPosition + Vector3(0.0f), 1.0f);
    // The parent may rebuild itself first, so stale ancestors are refreshed from the top down.
    m_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_worldDirty = false;
    m_inverseStale = true;
}

const Matrix4& Node::LocalToWorld() const {
    if (m_worldDirty || (m_parent && m_parent->m_worldDirty)) RecomputeWorld();
    return m_world;
}

Matrix4 Node::WorldToLocal() const {
    // Children placed in world space ask their parent for this once each, every frame.
    const Matrix4& world = LocalToWorld();
    // Tested after LocalToWorld, because a rebuild in there is what sets this flag.
    if (m_inverseStale) {
        m_worldInverse = glm::inverse(world);
        m_inverseStale = false;
    }
    return m_worldInverse;
}

Vector3 Node::Position() const {
    if (!m_parent) return m_localPosition;
    return Vector3(LocalToWorld()[3]);
}

void Node::SetPosition(const Vector3& p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

Quaternion Node::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Node::SetRotation(const Quaternion& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * q : q);
}

void Node::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!m_parent) {
        SetLocalPositionAndRotation(p, q);
        return;
    }
    // One walk up for both, and one inverse (wall bridges set theirs every frame).
    SetLocalPositionAndRotation(m_parent->InverseTransformPoint(p), glm::inverse(m_parent->Rotation()) * q);
}

// Only a per-axis product up the tree: under a parent scaled (2, 1, 1), an unscaled child turned
// 90 degrees about z reports (2, 1, 1), though its matrix stretches its y axis.
Vector3 Node::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale; }

namespace {
// Degrees in [0, 360) for a rotation built as yaw * pitch * roll (see EulerDegrees).
Vector3 ToEulerDegrees(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    const float r12 = m[2][1];
    float x, y, z;
    // m[2][1] is -sin(x), and asin returns only -90..90 degrees, so other angles come back as an
    // equal rotation: (120, 0, 0) becomes (60, 180, 180).
    if (std::abs(r12) < 0.99999f) {
        x = std::asin(-r12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.26 degrees of straight up or down, y and z turn about nearly the same
        // axis and cannot be told apart: z is set to 0 and y carries both.
        x = r12 < 0 ? PI / 2 : -PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(rad * RAD2DEG, 360.0f);
        if (d < 0) d += 360.0f;
        // -30 has become 330 by now; a value a hair below a full turn, such as 359.9997, reads as
        // 0.
        return d >= 359.9995f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}
}  // namespace

Vector3 Node::LocalEulerAngles() const { return ToEulerDegrees(m_localRotation); }
Vector3 Node::EulerAngles() const { return ToEulerDegrees(Rotation()); }

// w = 1 lets the matrix's translation act; the vector versions below pass w = 0 to leave it out.
Vector3 Node::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1.0f)); }
Vector3 Node::InverseTransformPoint(const Vector3& p) const { return Vector3(WorldToLocal() * Vector4(p, 1.0f)); }
Vector3 Node::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Node::InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
Vector3 Node::TransformVector(const Vector3& v) const { return Vector3(LocalToWorld() * Vector4(v, 0.0f)); }
Vector3 Node::InverseTransformVector(const Vector3& v) const { return Vector3(WorldToLocal() * Vector4(v, 0.0f)); }

// ---------------------------------------------------------------- components

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set only after the component's constructor has run, so a constructor cannot reach its node.
    // The scene hears of the component last, when it is already linked and listed.
    raw->m_node = this;
    m_components.push_back(std::move(c));
    m_scene->OnComponentAttached(raw);
    return raw;
}

}  // namespace blob
