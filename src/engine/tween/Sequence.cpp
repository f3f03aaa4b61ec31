/*
 * Turns chained builder calls on a sequence handle into edits of its SequenceCore. The calls first
 * ask Editable for the core; it is null when the handle is stale, playback has begun or the
 * sequence is nested, and then nothing changes. Tween placements go through Place, which also
 * checks the child, while intervals and callbacks go straight to the core.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace blob {
namespace {

// The values index the names table in Place, so both must keep the same order.
enum PlaceMode { APPEND, PREPEND, INSERT, JOIN };

bool IsAncestorOrSelf(const TweenCore* candidate, const TweenCore* of) {
    for (const TweenCore* c = of; c; c = c->parent)
        if (c == candidate) return true;
    return false;
}

}  // namespace

SequenceCore* Sequence::Editable(const char* what) const {
    TweenCore* core = Core();
    if (!core) return nullptr;
    auto* seq = static_cast<SequenceCore*>(core);
    // A placed sequence's length is fixed in its parent's timeline.
    if (seq->Locked() || seq->parent) {
        Log::Warn("Sequence::{}: the sequence has started playing or was placed in another; it can no longer change", what);
        return nullptr;
    }
    return seq;
}

Sequence& Sequence::Place(const Tween& tween, int mode, float at) {
    static const char* const names[] = {"Append", "Prepend", "Insert", "Join"};
    SequenceCore* seq = Editable(names[mode]);
    TweenCore* child = tween.Core();
    if (!seq) return *this;
    if (!child) {
        Log::Warn("Sequence::{}: the tween is no longer active", names[mode]);
        return *this;
    }
    // Editable has ruled out a parent for seq, so the ancestor walk ends at seq itself and catches
    // a sequence placed into itself. A child part way through its delay is refused because Insert
    // folds the whole delay into the start time.
    if (child->parent || child->startFired || child->delayElapsed > 0 || IsAncestorOrSelf(child, seq)) {
        Log::Warn("Sequence::{}: only a tween that has not started and is in no sequence can be placed", names[mode]);
        return *this;
    }
    switch (mode) {
        case APPEND: seq->Append(child); break;
        case PREPEND: seq->Prepend(child); break;
        case INSERT: seq->Insert(at, child); break;
        default: seq->Join(child); break;
    }
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Place(tween, APPEND, 0); }
Sequence& Sequence::Prepend(const Tween& tween) { return Place(tween, PREPEND, 0); }
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) { return Place(tween, INSERT, atSeconds); }
Sequence& Sequence::Join(const Tween& tween) { return Place(tween, JOIN, 0); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* seq = Editable("AppendInterval")) seq->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* seq = Editable("PrependInterval")) seq->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Takes up no time: after two 1 s tweens it sits at 2, and a tween appended next also starts
    // at 2 but is reached after it.
    if (SequenceCore* seq = Editable("AppendCallback")) seq->InsertCallback(seq->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    // Shifts nothing and lands behind items already at 0, so repeated calls play in call order.
    if (SequenceCore* seq = Editable("PrependCallback")) seq->InsertCallback(0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (SequenceCore* seq = Editable("InsertCallback")) seq->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace blob
