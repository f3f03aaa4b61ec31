/*
 * Runs the timeline state shared by tweens and sequences. Advance, GotoElapsed and CompleteNow
 * work out a target pass and position, and AdvanceTo plays there: it starts up once, ends the
 * passes in between, renders, and calls Finish at the end. Callbacks may kill or restart the tween
 * on the way, so state is set before they fire and checked again afterwards.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace blob {

// Repeats the field defaults of the header; a field left out would carry over from one use of the
// core to the next.
void TweenCore::ResetForReuse() {
    duration = 0;
    delay = 0;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::OutQuad;
    curve.Clear();
    useCurve = false;
    ignoreTimeScale = false;
    autoKill = true;
    timeScale = 1;
    target.Clear();
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    playing = true;
    complete = killed = startedUp = startFired = false;
    delayElapsed = position = 0;
    loop = 0;
    owner = nullptr;
    parent = nullptr;
    slot = 0;
    serial = 0;
}

bool TweenCore::Fire(const std::function<void()>& callback) {
    if (callback) callback();
    return !killed;
}

// With duration 2, position 0.5 gives 0.25, or 0.75 on an odd yoyo pass. An empty timeline counts
// as at its end.
float TweenCore::LoopFraction(std::int64_t pass, double pos) const {
    float u = duration > 0 ? static_cast<float>(std::clamp(pos / duration, 0.0, 1.0)) : 1.0f;
    if (loopType == LoopType::Yoyo && (pass & 1)) u = 1.0f - u;
    return u;
}

void TweenCore::Advance(float dt) {
    if (killed || !playing || complete || parent) return;
    if (!target.Alive()) {
        owner->KillCore(this, false);
        return;
    }
    double step = static_cast<double>(dt) * timeScale;
    if (delayElapsed < delay) {
        delayElapsed += step;
        if (delayElapsed < delay - TWEEN_TIME_EPSILON) return;
        // Time beyond the delay is played at once: with delay 0.5, a step of 0.3 from 0.4 leaves
        // 0.2.
        step = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    if (duration <= 0) {
        AdvanceTo(0, 0);
        return;
    }
    double pos = position + step;
    std::int64_t pass = loop;
    if (pos >= duration) {
        // One long frame may span passes: from 0.8 in pass 0 of 1 s, a step of 2.5 reaches 3.3, so
        // pass 3 at 0.3. With 3 loops that overruns the end and is held at pass 2, position 1.
        const auto wraps = static_cast<std::int64_t>(pos / duration);
        pass += wraps;
        pos -= static_cast<double>(wraps) * duration;
    }
    const std::int64_t last = EffectiveLoops() - 1;
    if (!Endless() && (pass > last || (pass == last && pos >= duration - TWEEN_TIME_EPSILON))) {
        pass = last;
        pos = duration;
    }
    AdvanceTo(pass, pos);
}

void TweenCore::GotoElapsed(double t, TweenMove how) {
    if (killed) return;
    const double full = FullDuration();
    const bool atEnd = duration <= 0 || t >= full - TWEEN_TIME_EPSILON;
    const std::int64_t pass = atEnd ? EffectiveLoops() - 1 : static_cast<std::int64_t>(t / duration);
    const double pos = atEnd ? duration : t - static_cast<double>(pass) * duration;
    // Testing startFired lets a child begin when the parent lands exactly on its start, where t
    // and Elapsed() are both 0.
    const bool forward = t > Elapsed() || atEnd || !startFired;
    if (how == TweenMove::Play && forward) {
        if (!complete) AdvanceTo(pass, pos);
        return;
    }
    // Backwards (a yoyo pass of the parent) or a rewind: show the time, fire nothing.
    if (!startedUp) return;
    complete = false;
    loop = pass;
    position = t <= 0 ? 0 : pos;
    // At time 0 even an instant tween shows its start.
    Render(t <= 0 ? 0.0f : LoopFraction(loop, position), how);
}

void TweenCore::AdvanceTo(std::int64_t targetLoop, double targetPos) {
    if (!startedUp) {
        if (!target.Alive() || !Startup()) return;
        startedUp = true;
    }
    if (!startFired) {
        startFired = true;
        if (!Fire(onStart)) return;
    }
    // Each pass left behind is shown at its end and reported. The last pass is left to Finish,
    // which fires its onStepComplete.
    while (loop < targetLoop) {
        Render(LoopFraction(loop, duration), TweenMove::Play);
        if (killed) return;
        ++loop;
        position = 0;
        if (!Fire(onStepComplete)) return;
        WrapLoop();
    }
    position = targetPos;
    Render(LoopFraction(loop, position), TweenMove::Play);
    if (killed || !Fire(onUpdate)) return;
    // Tests the fields, not the arguments, since onUpdate may have rewound the tween.
    if (!Endless() && loop >= EffectiveLoops() - 1 && position >= duration - TWEEN_TIME_EPSILON) Finish();
}

void TweenCore::Finish() {
    position = std::max(0.0f, duration);
    complete = true;
    playing = false;
    if (!Fire(onStepComplete) || !Fire(onComplete)) return;
    // The completion callback may have restarted the tween.
    if (complete && autoKill && !parent) owner->KillCore(this, false);
}

void TweenCore::CompleteNow() {
    if (killed || complete) return;
    delayElapsed = std::max<double>(delayElapsed, delay);
    // Endless tweens end with the pass they are in.
    AdvanceTo(Endless() ? loop : EffectiveLoops() - 1, duration);
    // AdvanceTo does not finish endless tweens, so that happens here; after a failed Startup there
    // is nothing to finish.
    if (!killed && !complete && startedUp) Finish();
}

// Leaves startedUp and startFired set, so a restart neither calls Startup nor fires onStart again.
void TweenCore::RewindNow(bool includeDelay, bool play) {
    const bool wasStarted = startedUp;
    loop = 0;
    position = 0;
    complete = false;
    delayElapsed = includeDelay ? 0 : delay;
    playing = play;
    if (wasStarted) Render(0.0f, TweenMove::Jump);
}

}  // namespace blob
