#pragma once
// A timeline of tweens and callbacks placed at times. The sequence owns nothing: its children
// stay in the manager's slots and are killed with it. Without a target of its own it takes
// the target of the first bound tween placed in it. Children start (capture their start
// values) when the timeline first reaches them, so a tween appended after another continues
// from where the first one left the value.
//
// Callbacks fire when playing crosses their time, forwards or backwards (yoyo); children's
// own OnStart, OnComplete and OnUpdate fire only while the sequence plays forwards. A restart
// loop rewinds every child (latest first) without callbacks before the next pass.
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace blob {

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0;
        double end = 0;
        TweenCore* tween = nullptr;        // null for a callback
        std::function<void()> callback;
    };

    bool IsSequence() const override { return true; }
    bool Locked() const { return startedUp; }  // no changes once playing has begun

    void Insert(double at, TweenCore* child);
    void Append(TweenCore* child) { Insert(duration, child); }
    void Join(TweenCore* child) { Insert(m_lastStart, child); }
    void Prepend(TweenCore* child);
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(float seconds) { duration += std::max(0.0f, seconds); }
    void PrependInterval(float seconds);

    const std::vector<Item>& Items() const { return m_items; }
    void ResetForReuse() override;

protected:
    void Render(float u, TweenMove how) override;
    void WrapLoop() override;

private:
    void Place(Item item);
    void Shift(double seconds);
    void Drive(double local, TweenMove how);
    void DriveForward(double local);
    void DriveBackward(double local);

    std::vector<Item> m_items;  // by start time, then by insertion
    double m_lastStart = 0;     // where Join places a child
    double m_prevLocal = -1;    // last time shown; -1 before the first show of a pass
};

}  // namespace blob
