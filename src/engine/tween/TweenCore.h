#pragma once
// The timeline shared by single tweens and sequences: delay, loops, easing, callbacks and the
// play state. Internal to the tween library: game code holds Tween and Sequence handles, and
// the TweenManager owns (and recycles) every TweenCore.
//
// Time model. A timeline plays `loops` passes of `duration` seconds after `delay` seconds.
// The state is the current pass (`loop`) and the position in it, so endless tweens never
// lose precision. Render(u) shows the timeline at fraction u of a pass, with yoyo applied.
// A top-level tween moves by frame time (Advance); a tween inside a sequence is driven to
// absolute times by its parent (GotoElapsed).
#include <cstdint>
#include <functional>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace blob {

class SequenceCore;
class TweenManager;

enum class LoopType {
    Restart,      // each pass starts again from the start value
    Yoyo,         // every other pass plays backwards
    Incremental,  // each pass continues from where the last one ended
};

// Playing to a time fires the callbacks on the way; jumping (rewinds) fires none.
enum class TweenMove { Play, Jump };

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- settings
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;
    bool useCurve = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    float timeScale = 1;
    TweenTarget target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool startedUp = false;  // start values captured
    bool startFired = false;
    double delayElapsed = 0;
    double position = 0;     // in the current pass
    std::int64_t loop = 0;   // passes completed

    // --- ownership (set by the manager)
    TweenManager* owner = nullptr;
    SequenceCore* parent = nullptr;
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;

    virtual bool IsSequence() const { return false; }
    // Endless loops and empty timelines count as a single pass.
    int EffectiveLoops() const { return (loops < 0 || duration <= 0) ? 1 : loops; }
    bool Endless() const { return loops < 0 && duration > 0; }
    double Elapsed() const { return static_cast<double>(loop) * duration + position; }
    // All passes (one for endless tweens).
    double FullDuration() const { return static_cast<double>(duration) * EffectiveLoops(); }

    void Advance(float dt);                      // top-level: frame time
    void GotoElapsed(double t, TweenMove how);   // nested: absolute time set by the parent
    void CompleteNow();                          // to the end, with the callbacks on the way
    void RewindNow(bool includeDelay, bool play);

    // A value tween turns its end value into its start value (false for other kinds).
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual void SetRelative(bool /*relative*/) {}
    virtual void SetSnapping(bool /*snap*/) {}

    // Back to the defaults, callbacks and bindings dropped, ready for the pool.
    virtual void ResetForReuse();

protected:
    // Captures start values on the first play; false leaves the tween unstarted.
    virtual bool Startup() { return true; }
    // u: fraction of the current pass, 0..1, yoyo already applied.
    virtual void Render(float u, TweenMove how) = 0;
    // A new pass starts (restart and incremental loops).
    virtual void WrapLoop() {}
    float EaseOf(float u) const { return useCurve ? curve.EvaluateNormalized(u) : EaseValue(ease, u); }

private:
    void AdvanceTo(std::int64_t targetLoop, double targetPos);
    void Finish();
    bool Fire(const std::function<void()>& callback);  // false when the tween died meanwhile
    float LoopFraction(std::int64_t pass, double pos) const;
};

// Tiny tolerance for "reached the end": frame times summed in floats land a hair off.
inline constexpr double TWEEN_TIME_EPSILON = 1e-5;

}  // namespace blob
