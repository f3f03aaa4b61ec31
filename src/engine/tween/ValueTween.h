#pragma once
// A tween of one value from a start to an end, read and written through accessors. The
// accessors are stored by type (no std::function per frame); ValueTween<T> is the part that
// handles can reach without knowing the accessor types (From, ChangeValues).
#include <optional>
#include <utility>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValueOps.h"

namespace blob {

template <class T>
class ValueTween : public TweenCore {
public:
    using Ops = TweenValueOps<T>;

    T startValue{};
    T endValue{};
    bool relative = false;      // endValue is an offset from the start
    bool valuesFixed = false;   // start and end are known: no capture on the first play
    bool snapping = false;
    bool shortestAngles = false;  // Euler tweens: turn each axis the short way

    virtual T Get() = 0;
    virtual void Set(const T& value) = 0;

    bool MakeFrom(bool fromIsRelative) override {
        if (!target.Alive()) return false;
        const T current = Get();
        SetFrom(fromIsRelative ? Ops::Add(current, endValue) : endValue, current);
        return true;
    }
    // Starts at `from` now and goes to `to` (the current value for From tweens).
    void SetFrom(const T& from, const T& to) {
        startValue = from;
        endValue = to;
        relative = false;
        valuesFixed = true;
        Set(startValue);
    }
    void SetRelative(bool on) override { relative = on; }
    void SetSnapping(bool on) override { snapping = on; }

    // New values for a reusable tween; the time goes back to the start (the play state stays).
    void ChangeValues(const T& start, const T& end, float newDuration) {
        startValue = start;
        endValue = end;
        relative = false;
        valuesFixed = true;
        startedUp = true;
        if (newDuration >= 0) duration = newDuration;
        loop = 0;
        position = 0;
        complete = false;
    }
    void ChangeEndValue(const T& end, float newDuration, bool startFromCurrent) {
        ChangeValues(startFromCurrent && target.Alive() ? Get() : startValue, end, newDuration);
    }

    void ResetForReuse() override {
        TweenCore::ResetForReuse();
        startValue = endValue = T{};
        relative = valuesFixed = snapping = shortestAngles = false;
    }

protected:
    bool Startup() override {
        if (valuesFixed) return true;
        startValue = Get();
        if (relative) endValue = Ops::Add(startValue, endValue);
        if constexpr (std::is_same_v<T, Vector3>) {
            if (shortestAngles)
                for (int i = 0; i < 3; ++i) endValue[i] = startValue[i] + ShortestTurn(endValue[i] - startValue[i]);
        }
        return true;
    }

    void Render(float u, TweenMove) override {
        if (!target.Alive()) return;
        T value = Ops::Lerp(startValue, endValue, EaseOf(u));
        if constexpr (Ops::INCREMENTAL) {
            // Each pass of an incremental loop is shifted by one whole change.
            if (loopType == LoopType::Incremental && loop > 0)
                value = Ops::Add(value, Ops::Scale(Ops::Sub(endValue, startValue), static_cast<float>(loop)));
        }
        Set(snapping ? Ops::Snap(value) : value);
    }

private:
    static float ShortestTurn(float degrees) {
        degrees = std::fmod(degrees, 360.0f);
        if (degrees > 180.0f) degrees -= 360.0f;
        if (degrees < -180.0f) degrees += 360.0f;
        return degrees;
    }
};

template <class T, class Getter, class Setter>
class AccessorTween final : public ValueTween<T> {
public:
    void Bind(Getter getter, Setter setter) {
        m_get.emplace(std::move(getter));
        m_set.emplace(std::move(setter));
    }
    T Get() override { return static_cast<T>((*m_get)()); }
    void Set(const T& value) override { (*m_set)(value); }
    void ResetForReuse() override {
        ValueTween<T>::ResetForReuse();
        m_get.reset();
        m_set.reset();
    }

private:
    // Optional so that a pooled tween can take a new lambda of the same type.
    std::optional<Getter> m_get;
    std::optional<Setter> m_set;
};

}  // namespace blob
