/*
 * Builds tweens for nodes, materials and delayed calls by wrapping a property in a getter and a
 * setter, handing them to the manager and binding the returned handle to its target. The closures
 * hold bare pointers; the target carries the life check. Makers go through M(), which creates the
 * manager if there is none, while the by-target calls use Instance() and take a missing manager as
 * nothing to do. Closure types are part of a tween's type, so they also decide which pool it
 * returns to.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"

namespace blob {
namespace {

TweenManager& M() { return TweenManager::Get(); }

// A tween made for a node that is already gone stops on its first step, like any other.
Tween Bound(Tween t, Node* node) { return t.SetTarget(node); }

// Both branches tween a Vector3 of degrees, not a quaternion, which lets angles beyond 360 count
// as extra turns: from 0 to 720, t = 0.5 gives 360.
Tween EulerTween(Node* node, const Vector3& euler, float duration, RotateMode mode, bool local) {
    Tween t = local ? M().To<Vector3>([node] { return node->LocalEulerAngles(); },
                                      [node](const Vector3& e) { node->SetLocalEulerAngles(e); }, euler, duration)
                    : M().To<Vector3>([node] { return node->EulerAngles(); },
                                      [node](const Vector3& e) { node->SetRotation(EulerDegrees(e)); }, euler, duration);
    // The flag is reached through ValueTween<Vector3>, whose type does not involve the unnamed
    // closure types. Setting it after To is in time, as making a tween does not step it. From 350
    // to 10 degrees, Fast turns 20 forward rather than 340 back.
    if (mode == RotateMode::Fast)
        if (auto* v = dynamic_cast<ValueTween<Vector3>*>(M().CoreOf(t))) v->shortestAngles = true;
    return Bound(t, node);
}

}  // namespace

// ---------------------------------------------------------------- transform

Tween Tweens::Move(Node* node, const Vector3& to, float duration) {
    // Each step writes all three axes. When two such tweens run on one node, the manager steps
    // them in creation order, so the later one decides the position.
    return Bound(M().To<Vector3>([node] { return node->Position(); },
                                 [node](const Vector3& p) { node->SetPosition(p); }, to, duration), node);
}

Tween Tweens::MoveX(Node* node, float x, float duration) {
    return Bound(M().To<float>([node] { return node->Position().x; },
                               [node](float v) {
                                   // Read again at each step with only x replaced, so a MoveY can
                                   // run alongside: at (1, 2, 3), a step to 5 writes (5, 2, 3).
                                   Vector3 p = node->Position();
                                   p.x = v;
                                   node->SetPosition(p);
                               }, x, duration), node);
}

Tween Tweens::MoveY(Node* node, float y, float duration) {
    return Bound(M().To<float>([node] { return node->Position().y; },
                               [node](float v) {
                                   Vector3 p = node->Position();
                                   p.y = v;
                                   node->SetPosition(p);
                               }, y, duration), node);
}

Tween Tweens::LocalMove(Node* node, const Vector3& to, float duration) {
    return Bound(M().To<Vector3>([node] { return node->LocalPosition(); },
                                 [node](const Vector3& p) { node->SetLocalPosition(p); }, to, duration), node);
}

Tween Tweens::LocalMoveX(Node* node, float x, float duration) {
    return Bound(M().To<float>([node] { return node->LocalPosition().x; },
                               [node](float v) {
                                   // Only the local x is replaced, so a LocalMoveY can share the
                                   // node.
                                   Vector3 p = node->LocalPosition();
                                   p.x = v;
                                   node->SetLocalPosition(p);
                               }, x, duration), node);
}

Tween Tweens::LocalMoveY(Node* node, float y, float duration) {
    return Bound(M().To<float>([node] { return node->LocalPosition().y; },
                               [node](float v) {
                                   Vector3 p = node->LocalPosition();
                                   p.y = v;
                                   node->SetLocalPosition(p);
                               }, y, duration), node);
}

Tween Tweens::Scale(Node* node, const Vector3& to, float duration) {
    return Bound(M().To<Vector3>([node] { return node->LocalScale(); },
                                 [node](const Vector3& s) { node->SetLocalScale(s); }, to, duration), node);
}

Tween Tweens::Rotate(Node* node, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return EulerTween(node, eulerDegrees, duration, mode, false);
}

Tween Tweens::LocalRotate(Node* node, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    return EulerTween(node, eulerDegrees, duration, mode, true);
}

Tween Tweens::RotateQuaternion(Node* node, const Quaternion& to, float duration) {
    // Blended by slerp along one arc, the short way. A full turn cannot be asked for here, since
    // its start and end are the same orientation; Rotate with FastBeyond360 does that.
    return Bound(M().To<Quaternion>([node] { return node->Rotation(); },
                                    [node](const Quaternion& q) { node->SetRotation(q); }, to, duration), node);
}

Tween Tweens::LocalRotateQuaternion(Node* node, const Quaternion& to, float duration) {
    return Bound(M().To<Quaternion>([node] { return node->LocalRotation(); },
                                    [node](const Quaternion& q) { node->SetLocalRotation(q); }, to, duration), node);
}

// ---------------------------------------------------------------- punch and shake

namespace {
// A named maker yields the same closure type at every call, so PunchPosition and ShakePosition use
// one VibrationTween type and share a pool list. With auto as the return type, these helpers must
// stay defined above their callers.
auto LocalPositionGet(Node* n) { return [n] { return n->LocalPosition(); }; }
// The offset is added to the base handed in, not to the node's current position, so steps do not
// pile up and a zero offset puts the node back on its base.
auto LocalPositionSet(Node* n) { return [n](const Vector3& base, const Vector3& off) { n->SetLocalPosition(base + off); }; }
auto LocalScaleGet(Node* n) { return [n] { return n->LocalScale(); }; }
// The offset adds to the scale instead of multiplying it: an offset of 0.2 takes 1 to 1.2 and 5 to
// 5.2.
auto LocalScaleSet(Node* n) { return [n](const Vector3& base, const Vector3& off) { n->SetLocalScale(base + off); }; }
auto LocalRotationGet(Node* n) { return [n] { return n->LocalRotation(); }; }
auto LocalRotationSet(Node* n) {
    // off is in degrees per axis. Multiplied on the right, it turns the node in its own frame, and
    // a zero offset leaves base unchanged.
    return [n](const Quaternion& base, const Vector3& off) { n->SetLocalRotation(base * EulerDegrees(off)); };
}
}  // namespace

Tween Tweens::PunchPosition(Node* node, const Vector3& strength, float duration, int vibrato, float elasticity) {
    return Bound(M().Punch(LocalPositionGet(node), LocalPositionSet(node), strength, duration, vibrato, elasticity), node);
}

Tween Tweens::PunchScale(Node* node, const Vector3& strength, float duration, int vibrato, float elasticity) {
    return Bound(M().Punch(LocalScaleGet(node), LocalScaleSet(node), strength, duration, vibrato, elasticity), node);
}

Tween Tweens::PunchRotation(Node* node, const Vector3& degrees, float duration, int vibrato, float elasticity) {
    return Bound(M().Punch(LocalRotationGet(node), LocalRotationSet(node), degrees, duration, vibrato, elasticity), node);
}

Tween Tweens::ShakePosition(Node* node, float duration, const Vector3& strength, int vibrato, float randomness,
                            bool fadeOut, Random* random) {
    return Bound(M().Shake(LocalPositionGet(node), LocalPositionSet(node), duration, strength, vibrato, randomness,
                           fadeOut, random), node);
}

Tween Tweens::ShakeRotation(Node* node, float duration, const Vector3& degrees, int vibrato, float randomness,
                            bool fadeOut, Random* random) {
    return Bound(M().Shake(LocalRotationGet(node), LocalRotationSet(node), duration, degrees, vibrato, randomness,
                           fadeOut, random), node);
}

Tween Tweens::ShakeScale(Node* node, float duration, const Vector3& strength, int vibrato, float randomness,
                         bool fadeOut, Random* random) {
    return Bound(M().Shake(LocalScaleGet(node), LocalScaleSet(node), duration, strength, vibrato, randomness,
                           fadeOut, random), node);
}

// ---------------------------------------------------------------- materials

Tween Tweens::MaterialColor(const std::shared_ptr<Material>& material, std::string property, const Color& to, float duration) {
    // A captured shared_ptr would keep the material alive, and the weak reference in the target
    // could not expire while the tween held it; hence the bare pointer. The closures copy property
    // because they outlive this call.
    Material* m = material.get();
    return M().To<Color>([m, property] { return m->GetColor(property); },
                         [m, property](const Color& c) { m->SetColor(property, c); }, to, duration)
        .SetTarget(material);
}

Tween Tweens::MaterialFade(const std::shared_ptr<Material>& material, std::string property, float alpha, float duration) {
    Material* m = material.get();
    return M().To<float>([m, property] { return m->GetColor(property).a; },
                         [m, property](float a) {
                             // Red, green and blue are read back at each step and written
                             // unchanged, so other code can recolour the material during the fade.
                             Color c = m->GetColor(property);
                             c.a = a;
                             m->SetColor(property, c);
                         }, alpha, duration)
        .SetTarget(material);
}

Tween Tweens::MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration) {
    Material* m = material.get();
    return M().To<float>([m, property] { return m->GetFloat(property); },
                         [m, property](float v) { m->SetFloat(property, v); }, to, duration)
        .SetTarget(material);
}

// ---------------------------------------------------------------- timers

namespace {
template <class Owner>
Tween OwnedDelayedCall(Owner* owner, float seconds, std::function<void()> action, bool ignoreTimeScale) {
    // Binding to null would clear the target and leave a call that no owner's end could stop, so
    // the action is dropped and an empty handle returned.
    if (!owner) {
        Log::Error("Tweens::DelayedCall without an owner: pass the component or node the call belongs to");
        return {};
    }
    return M().DelayedCall(seconds, std::move(action), ignoreTimeScale).SetTarget(owner);
}
}  // namespace

Tween Tweens::DelayedCall(Component* owner, float seconds, std::function<void()> action, bool ignoreTimeScale) {
    return OwnedDelayedCall(owner, seconds, std::move(action), ignoreTimeScale);
}

Tween Tweens::DelayedCall(Node* owner, float seconds, std::function<void()> action, bool ignoreTimeScale) {
    return OwnedDelayedCall(owner, seconds, std::move(action), ignoreTimeScale);
}

// ---------------------------------------------------------------- by target

int Tweens::Kill(const Node* target, bool complete) {
    // Matches the exact pointer a tween was bound to: tweens bound to a component on this node
    // have another key and keep running.
    TweenManager* m = TweenManager::Instance();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::Kill(const Component* target, bool complete) {
    TweenManager* m = TweenManager::Instance();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::Kill(const std::shared_ptr<Material>& target, bool complete) {
    TweenManager* m = TweenManager::Instance();
    // An empty pointer gives a null key, for which KillKey returns 0.
    return m ? m->Kill(target.get(), complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = TweenManager::Instance();
    // Reaches tweens with no target and those on persistent nodes too.
    return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Node* target) {
    TweenManager* m = TweenManager::Instance();
    // False for a paused tween, and for one placed inside a sequence, since only top-level tweens
    // are looked at.
    return m && m->IsTweening(target);
}

bool Tweens::IsTweening(const Component* target) {
    TweenManager* m = TweenManager::Instance();
    return m && m->IsTweening(target);
}

}  // namespace blob
