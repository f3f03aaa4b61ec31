#pragma once
// A cooldown on game time. Finished once its length has passed since the last reset; the
// reset time starts at 0, so a fresh cooldown is finished once the game has run that long.
namespace Hypercasual::Core {

class Cooldown {
public:
    explicit Cooldown(float targetElapsedTime) : tagetElapsedTime(targetElapsedTime) {}

    float TargetElapsedTime() const { return tagetElapsedTime; }
    void SetTargetElapsedTime(float v) { tagetElapsedTime = v; }
    float ResetTime = 0;  // game time of the last reset

    bool Finished() const { return FinishedByCall() || GetElapsedTime() >= tagetElapsedTime; }
    void Reset();
    void Reset(float newTargetElapsedTime);
    // Makes it finished at once, with no time left, until the next reset.
    void Finish();
    float GetElapsedTime() const;
    // Negative once finished; 0 right after Finish.
    float GetTimeLeft() const;

private:
    // `now - (now - length)` is not `length` in floats for most times, so Finish is
    // remembered rather than left to the subtraction. Writing ResetTime ends it too.
    bool FinishedByCall() const { return finishedByCall && ResetTime == finishResetTime; }

    float tagetElapsedTime;
    bool finishedByCall = false;
    float finishResetTime = 0;
    float finishGameTime = 0;
};

}  // namespace Hypercasual::Core
