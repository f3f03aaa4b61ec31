/*
 * Implements the calls on tween and sequence handles by looking the core up anew each time, then
 * setting its fields or running its play methods. Core yields null for a stale handle, which turns
 * the call into a no-op. Calls that affect timing or play state use Controllable, which also
 * refuses a nested tween, because the parent has fixed its place and drives its time.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace blob {

template <class Self>
TweenCore* TweenControls<Self>::Core() const {
    TweenManager* manager = TweenManager::Instance();
    return manager ? manager->Resolve(m_slot, m_serial) : nullptr;
}

template <class Self>
TweenCore* TweenControls<Self>::Controllable(const char* what) const {
    TweenCore* core = Core();
    if (core && core->parent) {
        Log::Warn("Tween::{}: the tween plays inside a sequence; control the sequence instead", what);
        return nullptr;
    }
    return core;
}

// ---------------------------------------------------------------- queries

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    // These flags are the tween's own: one waiting out its delay counts as playing, and a nested
    // one does not reflect a paused parent.
    TweenCore* c = Core();
    return c && c->playing && !c->complete;
}

template <class Self>
bool TweenControls<Self>::IsComplete() const {
    TweenCore* c = Core();
    return c && c->complete;
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    // Four passes of 0.5 s give 2; an endless tween gives 0.5, as it counts as one pass.
    return includeLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(c->Elapsed()) : 0.0f;
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    TweenCore* c = Core();
    if (!c) return 0;
    // Finish leaves loop at the last pass, so a completed tween of 3 loops has loop 2 and reports
    // 3.
    return static_cast<int>(c->complete ? c->loop + 1 : c->loop);
}

// ---------------------------------------------------------------- settings

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        // Without this, EaseOf would keep using a curve set earlier.
        c->useCurve = false;
    }
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = Core()) {
        c->curve = curve;
        c->useCurve = true;
    }
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    // The comparison turns NaN as well as negative values into 0. For a nested tween Insert has
    // already moved the delay into the start time.
    if (TweenCore* c = Controllable("SetDelay")) c->delay = seconds > 0 ? seconds : 0;
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Controllable("SetLoops")) {
        // -5 is stored as -1 and 0 as 1, so the last pass index, EffectiveLoops() - 1, cannot
        // become -1 from here.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
    if (TweenCore* c = Controllable("SetUpdate")) c->ignoreTimeScale = ignoreTimeScale;
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTimeScale(float scale) {
    // At 0 the tween stands still but counts as playing. Negative scales become 0, so time does
    // not run backwards.
    if (TweenCore* c = Controllable("SetTimeScale")) c->timeScale = scale > 0 ? scale : 0;
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (TweenCore* c = Core()) c->SetRelative(relative);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetSnapping(bool snap) {
    if (TweenCore* c = Core()) c->SetSnapping(snap);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(Node* node) {
    // The target also decides lifetime: Advance kills a top-level tween whose target is gone. On a
    // sequence, setting one first keeps Insert from adopting a child's.
    if (TweenCore* c = Core()) c->target.Set(node);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(Component* component) {
    if (TweenCore* c = Core()) c->target.Set(component);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(const std::shared_ptr<Material>& material) {
    if (TweenCore* c = Core()) c->target.Set(material);
    return Me();
}

// ---------------------------------------------------------------- callbacks

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> f) {
    // Each event holds one callback: a later call replaces the earlier one, and an empty function
    // removes it.
    if (TweenCore* c = Core()) c->onStart = std::move(f);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(f);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(f);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onComplete = std::move(f);
    return Me();
}

template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onKill = std::move(f);
    return Me();
}

// ---------------------------------------------------------------- control

template <class Self>
void TweenControls<Self>::Play() {
    // A completed tween stays put; it needs Restart, which clears complete.
    if (TweenCore* c = Controllable("Play"); c && !c->complete) c->playing = true;
}

template <class Self>
void TweenControls<Self>::Pause() {
    if (TweenCore* c = Controllable("Pause")) c->playing = false;
}

template <class Self>
void TweenControls<Self>::TogglePause() {
    if (TweenCore* c = Controllable("TogglePause"); c && !c->complete) c->playing = !c->playing;
}

template <class Self>
void TweenControls<Self>::Restart(bool includeDelay) {
    // Also works on a completed tween that is still active, as with autoKill off or from within
    // its own OnComplete.
    if (TweenCore* c = Controllable("Restart")) c->RewindNow(includeDelay, true);
}

template <class Self>
void TweenControls<Self>::Rewind() {
    if (TweenCore* c = Controllable("Rewind")) c->RewindNow(true, false);
}

template <class Self>
void TweenControls<Self>::Complete() {
    if (TweenCore* c = Controllable("Complete")) c->CompleteNow();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    if (TweenCore* c = Controllable("Kill")) c->owner->KillCore(c, complete);
}

// The member templates are defined here and not in the header, so a handle type without an
// instantiation here would fail to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---------------------------------------------------------------- Tween

Tween& Tween::From(bool relative) {
    TweenCore* core = Core();
    // A stale handle stays silent; the warning is for a live core whose MakeFrom returns false, as
    // the base version does.
    if (core && !core->MakeFrom(relative)) Log::Warn("Tween::From: only value tweens can start from their end value");
    return *this;
}

}  // namespace blob
