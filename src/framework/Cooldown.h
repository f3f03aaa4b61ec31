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

    bool Finished() const { return GetElapsedTime() >= tagetElapsedTime; }
    void Reset();
    void Reset(float newTargetElapsedTime);
    // Makes it finished at once.
    void Finish();
    float GetElapsedTime() const;
    // Negative once finished.
    float GetTimeLeft() const { return tagetElapsedTime - GetElapsedTime(); }

private:
    float tagetElapsedTime;
};

}  // namespace Hypercasual::Core
