/*
 * Keeps a time-sorted list of tweens and callbacks and plays it by driving the children to
 * absolute times. Render turns the eased fraction of a pass into a local time, and Drive compares
 * that with m_prevLocal to go forward or backward, or rewinds silently on a jump. Playing relies
 * on the sort order and on m_prevLocal changing only after the items were visited.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace blob {

// Searching for the first later start keeps items with equal starts in insertion order.
void SequenceCore::Place(Item item) {
    auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                               [](double t, const Item& i) { return t < i.start; });
    duration = std::max(duration, static_cast<float>(item.end));
    m_items.insert(at, std::move(item));
}

void SequenceCore::Insert(double at, TweenCore* child) {
    if (child->loops < 0) {
        Log::Warn("Sequence: a nested tween cannot loop without end; it plays once");
        child->loops = 1;
    }
    child->parent = this;
    // Bound to what its first bound tween animates, so that it dies with it.
    if (!target.HasTarget() && child->target.HasTarget()) target = child->target;
    // The child's delay becomes its place on the timeline.
    const double start = std::max(0.0, at) + child->delay;
    child->delay = 0;
    child->delayElapsed = 0;
    // Join aligns with the requested time, not the delayed start: a 1 s tween with a 0.5 s delay
    // inserted at 2 fills 2.5 to 3.5, yet the next Join begins at 2.
    m_lastStart = std::max(0.0, at);
    Place(Item{start, start + child->FullDuration(), child, nullptr});
}

void SequenceCore::Prepend(TweenCore* child) {
    // Must come before Insert, which zeroes the delay. A 1 s child with a 0.5 s delay shifts the
    // rest by 1.5 and then fills 0.5 to 1.5.
    Shift(child->delay + child->FullDuration());
    Insert(0, child);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    Place(Item{at, at, nullptr, std::move(callback)});
}

void SequenceCore::PrependInterval(float seconds) { Shift(std::max(0.0f, seconds)); }

void SequenceCore::Shift(double seconds) {
    for (Item& i : m_items) {
        i.start += seconds;
        i.end += seconds;
    }
    m_lastStart += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::Render(float u, TweenMove how) {
    if (!target.Alive()) return;
    Drive(duration > 0 ? duration * static_cast<double>(EaseOf(u)) : 0.0, how);
}

void SequenceCore::WrapLoop() {
    if (loopType == LoopType::Yoyo) return;
    Drive(0, TweenMove::Jump);
}

void SequenceCore::Drive(double local, TweenMove how) {
    if (how == TweenMove::Jump) {
        // Latest first, so that when several children animate one value the earliest writes last
        // and its start value remains.
        for (auto it = m_items.rbegin(); it != m_items.rend() && !killed; ++it)
            if (it->tween) it->tween->GotoElapsed(std::clamp(local - it->start, 0.0, it->end - it->start), how);
        // After a rewind to the start, callbacks at time 0 are due again.
        m_prevLocal = local <= 0 ? -1 : local;
        return;
    }
    if (local >= m_prevLocal) DriveForward(local);
    else DriveBackward(local);
    m_prevLocal = local;
}

// Covers the times after m_prevLocal up to and including local. From 0.9 to 1.1, a tween over 0 to
// 1 is sent to its end, then one over 1 to 2 is sent to 0.1.
void SequenceCore::DriveForward(double local) {
    for (std::size_t i = 0; i < m_items.size() && !killed; ++i) {
        Item& item = m_items[i];
        if (item.start > local) break;
        if (item.tween) {
            if (item.end >= m_prevLocal) item.tween->GotoElapsed(std::min(local, item.end) - item.start, TweenMove::Play);
        } else if (m_prevLocal < item.start && item.callback) {
            item.callback();
        }
    }
}

// Covers local up to but excluding m_prevLocal, so a callback exactly at the turning point of a
// yoyo, already fired on the way there, does not fire twice.
void SequenceCore::DriveBackward(double local) {
    for (std::size_t n = m_items.size(); n-- > 0 && !killed;) {
        Item& item = m_items[n];
        if (item.start > m_prevLocal) continue;
        if (item.tween) {
            if (item.end >= local)
                item.tween->GotoElapsed(std::clamp(local - item.start, 0.0, item.end - item.start), TweenMove::Play);
        } else if (local <= item.start && item.start < m_prevLocal && item.callback) {
            item.callback();
        }
    }
}

void SequenceCore::ResetForReuse() {
    TweenCore::ResetForReuse();
    m_items.clear();
    m_lastStart = 0;
    m_prevLocal = -1;
}

}  // namespace blob
