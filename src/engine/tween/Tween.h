#pragma once
// Handles to running tweens. A handle is a small value that refers to its tween by slot and
// serial number: once the tween has been killed (or its manager has gone) every call on the
// handle does nothing and the queries answer "inactive", so keeping a stale handle is safe.
//
//   Tween t = Tweens::Move(node, {0, 5, 0}, 0.5f).SetEase(Ease::InQuad).OnComplete([] { ... });
//
// Settings are meant to be made right after creation, before the first frame plays it.
// Tweens run on game (scaled) time unless SetUpdate(true) puts them on real time.
// A tween placed in a sequence is controlled through the sequence: its own play controls
// and timing settings then log a warning and do nothing.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace blob {

class Component;
class Material;
class Node;
class TweenManager;

template <class Self>
class TweenControls {
public:
    // --- queries
    bool IsActive() const { return Core() != nullptr; }      // not killed
    bool IsPlaying() const;                                   // active, not paused, not complete
    bool IsComplete() const;
    float Duration(bool includeLoops = false) const;         // without the delay
    float Elapsed() const;                                    // time played since the start, loops included
    int CompletedLoops() const;

    // --- settings (each returns the handle, to chain)
    Self& SetEase(Ease ease);
    Self& SetEase(const AnimationCurve& curve);               // evaluated over its key range
    Self& SetDelay(float seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Self& SetUpdate(bool ignoreTimeScale);                    // true: real time
    Self& SetTimeScale(float scale);
    Self& SetAutoKill(bool autoKill);                         // false: stays for reuse when complete
    Self& SetRelative(bool relative = true);                  // end value is an offset from the start
    Self& SetSnapping(bool snap = true);                      // round to whole numbers
    Self& SetTarget(Node* node);
    Self& SetTarget(Component* component);
    Self& SetTarget(const std::shared_ptr<Material>& material);

    // --- callbacks
    Self& OnStart(std::function<void()> f);         // once, when it first plays after the delay
    Self& OnUpdate(std::function<void()> f);        // after each step that moved it
    Self& OnStepComplete(std::function<void()> f);  // at the end of each loop
    Self& OnComplete(std::function<void()> f);      // when it reaches its end
    Self& OnKill(std::function<void()> f);          // when it goes away, for whatever reason

    // --- control
    void Play();
    void Pause();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind();                                  // back to the start values, paused
    void Complete();                                // jump to the end, OnComplete fires
    void Kill(bool complete = false);

protected:
    TweenControls() = default;
    TweenControls(std::uint32_t slot, std::uint64_t serial) : m_slot(slot), m_serial(serial) {}
    TweenCore* Core() const;
    TweenCore* Controllable(const char* what) const;  // null (with a warning) when nested
    Self& Me() { return static_cast<Self&>(*this); }

    std::uint32_t m_slot = 0;
    std::uint64_t m_serial = 0;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    // From tweens: the value given at creation becomes the start, the current value the end;
    // the start value is shown at once.
    Tween& From(bool relative = false);
    template <class T> Tween& From(const T& from);

    // Reusable tweens: new start, end and (when >= 0) duration; the time goes back to 0 and
    // the play state is kept, so call Play() or Restart() to run it again. T must be the
    // tween's value type (float, int, Vector2, ...); false with a warning otherwise.
    template <class T> bool ChangeValues(const T& start, const T& end, float duration = -1);
    template <class T> bool ChangeEndValue(const T& end, float duration = -1, bool startFromCurrent = false);
    template <class T> bool ChangeStartValue(const T& start, float duration = -1);

private:
    friend class TweenManager;
    friend class Sequence;
    template <class S> friend class TweenControls;
    Tween(std::uint32_t slot, std::uint64_t serial) : TweenControls(slot, serial) {}
    template <class T> ValueTween<T>* Values(const char* what) const;
};

// ---------------------------------------------------------------- templates

template <class T>
ValueTween<T>* Tween::Values(const char* what) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    auto* values = dynamic_cast<ValueTween<T>*>(core);
    if (!values) Log::Warn("Tween::{}: the tween does not animate a value of this type", what);
    return values;
}

template <class T>
Tween& Tween::From(const T& from) {
    if (auto* v = Values<T>("From")) v->SetFrom(from, v->target.Alive() ? v->Get() : v->endValue);
    return *this;
}

template <class T>
bool Tween::ChangeValues(const T& start, const T& end, float duration) {
    auto* v = Values<T>("ChangeValues");
    if (v) v->ChangeValues(start, end, duration);
    return v != nullptr;
}

template <class T>
bool Tween::ChangeEndValue(const T& end, float duration, bool startFromCurrent) {
    auto* v = Values<T>("ChangeEndValue");
    if (v) v->ChangeEndValue(end, duration, startFromCurrent);
    return v != nullptr;
}

template <class T>
bool Tween::ChangeStartValue(const T& start, float duration) {
    auto* v = Values<T>("ChangeStartValue");
    if (v) v->ChangeValues(start, v->endValue, duration);
    return v != nullptr;
}

}  // namespace blob
