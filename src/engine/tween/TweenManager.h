#pragma once
// Owns and steps every tween of the running scene. Made on first use (Get) on a node of its
// own that survives scene loads; registered as a frame system, it moves all tweens once per
// frame after the Updates, each by game (scaled) or real (unscaled) frame time.
//
// Game code usually goes through the Tweens shortcuts; this class holds the generic makers
// and the bookkeeping: slots behind handles, the list of running tweens and a pool of
// finished tweens by type, so steady play allocates nothing.
//
// Scene loads kill every tween (without completing it) except those whose target is a
// persistent node or a component on one: anything else may reach into objects that are
// about to go. Bind a tween to a persistent node with SetTarget to keep it.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"
#include "engine/tween/VibrationTween.h"

namespace blob {

class Material;

class TweenManager final : public Component, public FrameSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;

    // The manager of the current scene, made on first use.
    static TweenManager& Get();
    // The manager if one exists; null otherwise (never makes one).
    static TweenManager* Instance() { return s_instance; }

    // --- makers
    // A tween of any value through a getter and a setter (lambdas, stored as they are).
    template <class T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, const T& end, float duration);
    // Punch or shake of the value behind getter (base value) and setter(base, offset).
    template <class Getter, class Setter>
    Tween Punch(Getter getter, Setter setter, const Vector3& strength, float duration, int vibrato, float elasticity);
    template <class Getter, class Setter>
    Tween Shake(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut, Random* random);
    Sequence CreateSequence();
    // Runs `action` once after `seconds`, bound to nothing (Tweens::DelayedCall binds it to
    // an owner). Delayed calls run on REAL (unscaled) time unless ignoreTimeScale is false,
    // so they progress while the game is paused.
    Tween DelayedCall(float seconds, std::function<void()> action, bool ignoreTimeScale = true);

    // --- control by target (top-level tweens and sequences bound to it); the count killed
    int Kill(const Node* target, bool complete = false) { return KillKey(target, complete); }
    int Kill(const Component* target, bool complete = false) { return KillKey(target, complete); }
    int Kill(const Material* target, bool complete = false) { return KillKey(target, complete); }
    int KillAll(bool complete = false);
    bool IsTweening(const Node* target) const { return IsTweeningKey(target); }
    bool IsTweening(const Component* target) const { return IsTweeningKey(target); }
    bool IsTweening(const Material* target) const { return IsTweeningKey(target); }
    // Top-level tweens alive (playing, paused or kept for reuse).
    int ActiveCount() const;
    std::size_t PooledCount() const;

    // Ease of new tweens (sequences always start linear). Out-quad unless changed.
    static Ease DefaultEase() { return s_defaultEase; }
    static void SetDefaultEase(Ease ease) { s_defaultEase = ease; }

    // --- frame system
    void OnUpdate() override;
    void OnSceneUnload() override;

    // --- for handles and timelines
    TweenCore* Resolve(std::uint32_t slot, std::uint64_t serial) const {
        return slot < m_slots.size() && m_slots[slot].serial == serial && serial != 0 ? m_slots[slot].core.get() : nullptr;
    }
    void KillCore(TweenCore* core, bool complete);
    TweenCore* CoreOf(const Tween& t) const { return Resolve(t.m_slot, t.m_serial); }

protected:
    void EngineDestroy() override;

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint64_t serial = 0;
    };

    template <class C> std::unique_ptr<C> Acquire();
    TweenCore* Adopt(std::unique_ptr<TweenCore> core);
    Tween Handle(TweenCore* core) const { return Tween(core->slot, core->serial); }
    void Release(TweenCore* core);
    void Sweep();
    int KillKey(const void* key, bool complete);
    bool IsTweeningKey(const void* key) const;
    template <class Fn> void ForEachTopLevel(Fn&& fn);

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<TweenCore*> m_running;   // top level, in creation order
    std::vector<TweenCore*> m_pending;   // made during the update, run from the next frame
    std::vector<std::unique_ptr<TweenCore>> m_dead;  // killed, recycled after the update
    // Recycled tweens by kind. The kinds' lists are made with the manager (PRESET_KINDS of
    // them, each with room for a full list), so the first death of a kind in play finds one.
    struct PoolKind {
        std::type_index type = typeid(void);
        std::vector<std::unique_ptr<TweenCore>> free;
    };
    std::vector<PoolKind> m_pool;
    std::vector<std::unique_ptr<TweenCore>>* FreeList(std::type_index type, bool make);
    bool m_updating = false;

    static inline TweenManager* s_instance = nullptr;
    static inline std::uint64_t s_nextSerial = 1;  // never reused, even across managers
    static inline Ease s_defaultEase = Ease::OutQuad;
};

// ---------------------------------------------------------------- templates

template <class C>
std::unique_ptr<C> TweenManager::Acquire() {
    auto* free = FreeList(std::type_index(typeid(C)), false);
    if (!free || free->empty()) return std::make_unique<C>();
    std::unique_ptr<TweenCore> core = std::move(free->back());
    free->pop_back();
    return std::unique_ptr<C>(static_cast<C*>(core.release()));
}

template <class T, class Getter, class Setter>
Tween TweenManager::To(Getter getter, Setter setter, const T& end, float duration) {
    auto core = Acquire<AccessorTween<T, Getter, Setter>>();
    core->Bind(std::move(getter), std::move(setter));
    core->endValue = end;
    core->duration = duration > 0 ? duration : 0;
    return Handle(Adopt(std::move(core)));
}

template <class Getter, class Setter>
Tween TweenManager::Punch(Getter getter, Setter setter, const Vector3& strength, float duration, int vibrato,
                          float elasticity) {
    auto core = Acquire<VibrationTween<Getter, Setter>>();
    core->Bind(std::move(getter), std::move(setter));
    core->duration = duration > 0 ? duration : 0;
    core->SetPunch(strength, vibrato, elasticity);
    TweenCore* adopted = Adopt(std::move(core));
    adopted->ease = Ease::Linear;  // the envelope is in the wave itself
    return Handle(adopted);
}

template <class Getter, class Setter>
Tween TweenManager::Shake(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato,
                          float randomness, bool fadeOut, Random* random) {
    auto core = Acquire<VibrationTween<Getter, Setter>>();
    core->Bind(std::move(getter), std::move(setter));
    core->duration = duration > 0 ? duration : 0;
    core->SetShake(strength, vibrato, randomness, fadeOut, random ? *random : Random::Shared());
    TweenCore* adopted = Adopt(std::move(core));
    adopted->ease = Ease::Linear;
    return Handle(adopted);
}

}  // namespace blob
