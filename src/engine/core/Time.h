#pragma once
// Game clock of the running app. Game time is scaled by TimeScale (0 pauses it); real time
// is not. During FixedUpdate, DeltaTime() reads the fixed step, as game code expects.
#include <cstdint>

namespace blob {

struct TimeState {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool inFixedStep = false;
};

class Time {
public:
    static float GameTime() { return static_cast<float>(s.time); }
    static double GameTimeD() { return s.time; }
    static float DeltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float UnscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double UnscaledTimeD() { return s.unscaledTime; }
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float RealtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t FrameCount() { return s.frameCount; }
    static float FixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { s.fixedDeltaTime = step > 1e-5f ? step : 1e-5f; }
    static float FixedTime() { return static_cast<float>(s.fixedTime); }
    static bool InFixedStep() { return s.inFixedStep; }
    static float MaximumDeltaTime() { return s.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float v) { s.maximumDeltaTime = v; }
    // Requested frame rate (-1: platform default) and vertical sync (0 off, 1 every refresh).
    static int TargetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }
    static int VSyncCount() { return s.vSyncCount; }
    static void SetVSyncCount(int n) { s.vSyncCount = n; }

    // --- driven by the app loop
    static void Reset();
    // Starts a frame that took `unscaledDelta` seconds of real time.
    static void BeginFrame(float unscaledDelta);
    // True while another fixed step fits into the game time of this frame; advances it.
    static bool NextFixedStep();
    static void EndFixedSteps() { s.inFixedStep = false; }

private:
    static inline TimeState s{};
};

}  // namespace blob
