#pragma once
// The shortcuts game code uses to animate things. Every tween made here is bound to what it
// animates: it stops by itself when that is destroyed, and Kill(target) stops it.
//
//   Tweens::Scale(card, 0.9f, 0.3f).SetEase(Ease::InOutExpo).SetUpdate(true);
//   Tweens::DelayedCall(this, 1.0f, [this] { ShowButton(); });    // real time; dies with this
//   Tweens::ToInt([this] { return score; }, [this](int v) { SetScore(v); }, target, 0.3f)
//       .SetTarget(this).SetAutoKill(false);
//
// Positions, rotations and scales: Move/Rotate are world space, LocalMove/LocalRotate local.
// Punch and shake act on the local position, rotation and scale; vibrato counts oscillations
// (punch) or shake points per second, randomness is in degrees (0..180).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace blob {

class Material;

enum class RotateMode {
    Fast,           // each Euler angle turns the short way (at most 180 degrees)
    FastBeyond360,  // exactly the angles given: 720 turns twice
};

class Tweens {
public:
    // --- node transform
    static Tween Move(Node* node, const Vector3& to, float duration);
    static Tween MoveX(Node* node, float x, float duration);
    static Tween MoveY(Node* node, float y, float duration);
    static Tween LocalMove(Node* node, const Vector3& to, float duration);
    static Tween LocalMoveX(Node* node, float x, float duration);
    static Tween LocalMoveY(Node* node, float y, float duration);
    static Tween Scale(Node* node, const Vector3& to, float duration);
    static Tween Scale(Node* node, float uniform, float duration) { return Scale(node, Vector3(uniform), duration); }
    static Tween Rotate(Node* node, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Node* node, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Node* node, const Quaternion& to, float duration);
    static Tween LocalRotateQuaternion(Node* node, const Quaternion& to, float duration);

    // --- punch and shake (local space); a null `random` draws from the shared generator
    static Tween PunchPosition(Node* node, const Vector3& strength, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Node* node, const Vector3& strength, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Node* node, const Vector3& degrees, float duration, int vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(Node* node, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true, Random* random = nullptr);
    static Tween ShakeRotation(Node* node, float duration, const Vector3& degrees, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true, Random* random = nullptr);
    static Tween ShakeScale(Node* node, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true, Random* random = nullptr);

    // --- materials (bound to the material: it stops once the last owner lets it go)
    static Tween MaterialColor(const std::shared_ptr<Material>& material, std::string property, const Color& to, float duration);
    static Tween MaterialFade(const std::shared_ptr<Material>& material, std::string property, float alpha, float duration);
    static Tween MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to, float duration);
    static Tween MaterialColor(const std::shared_ptr<Material>& m, const Color& to, float d) { return MaterialColor(m, "_Color", to, d); }
    static Tween MaterialFade(const std::shared_ptr<Material>& m, float alpha, float d) { return MaterialFade(m, "_Color", alpha, d); }

    // --- any value through a getter and a setter (bind with SetTarget to stop with an owner)
    template <class T, class G, class S> static Tween To(G get, S set, const T& to, float duration) {
        return TweenManager::Get().To<T>(std::move(get), std::move(set), to, duration);
    }
    template <class G, class S> static Tween ToFloat(G get, S set, float to, float d) { return To<float>(std::move(get), std::move(set), to, d); }
    template <class G, class S> static Tween ToInt(G get, S set, int to, float d) { return To<int>(std::move(get), std::move(set), to, d); }
    template <class G, class S> static Tween ToVector2(G get, S set, const Vector2& to, float d) { return To<Vector2>(std::move(get), std::move(set), to, d); }
    template <class G, class S> static Tween ToVector3(G get, S set, const Vector3& to, float d) { return To<Vector3>(std::move(get), std::move(set), to, d); }
    template <class G, class S> static Tween ToVector4(G get, S set, const Vector4& to, float d) { return To<Vector4>(std::move(get), std::move(set), to, d); }
    template <class G, class S> static Tween ToColor(G get, S set, const Color& to, float d) { return To<Color>(std::move(get), std::move(set), to, d); }
    // Only the alpha of a colour property; the other channels are read fresh each step.
    template <class G, class S> static Tween ToAlpha(G get, S set, float alpha, float d) {
        return To<float>([get] { return get().a; },
                         [get, set](float a) {
                             Color c = get();
                             c.a = a;
                             set(c);
                         },
                         alpha, d);
    }
    // A value that lives only in the tween: `onValue` receives each step's value.
    template <class S> static Tween Value(float from, float to, float d, S onValue) {
        return To<float>([from] { return from; }, std::move(onValue), to, d);
    }
    template <class S> static Tween ValueInt(int from, int to, float d, S onValue) {
        return To<int>([from] { return from; }, std::move(onValue), to, d);
    }

    // --- timelines and timers
    static Sequence CreateSequence() { return TweenManager::Get().CreateSequence(); }
    // Runs `action` once after `seconds` unless its owner, the component or node whose
    // members the action uses, is destroyed first; Kill(owner) cancels it. Delayed calls run
    // on REAL (unscaled) time unless ignoreTimeScale is false. A null owner makes no call.
    static Tween DelayedCall(Component* owner, float seconds, std::function<void()> action, bool ignoreTimeScale = true);
    static Tween DelayedCall(Node* owner, float seconds, std::function<void()> action, bool ignoreTimeScale = true);

    // --- by target (no manager is made for these); the number of tweens killed
    static int Kill(const Node* target, bool complete = false);
    static int Kill(const Component* target, bool complete = false);
    static int Kill(const std::shared_ptr<Material>& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Node* target);
    static bool IsTweening(const Component* target);
};

}  // namespace blob
