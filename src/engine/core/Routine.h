#pragma once
// Routines: C++20 coroutines that run on a component across frames.
//
//   Routine Blink(Node* n) {
//       for (;;) { n->SetActive(!n->ActiveSelf()); co_await WaitSeconds(0.5f); }
//   }
//   component->StartRoutine(Blink(node));
//
// A started routine runs at once up to its first co_await. Waits:
//   NextFrame()          after the Updates of the next frame
//   WaitSeconds(s)       game (scaled) time; at least until the next frame, even for 0
//   WaitRealtime(s)      real (unscaled) time; progresses while the time scale is 0
//   WaitUntil(pred)      checked after each frame's Updates; no wait if already true
//   WaitWhile(pred)      the reverse
//   EndOfFrame()         after rendering, at the end of this frame
//   NextFixedStep()      after the next physics step
//   co_await Other()     runs a nested routine to its end
// A routine stops with StopRoutine, or with all of its component's routines when the
// component is disabled or destroyed. Waiting allocates nothing, and neither does starting
// one in steady play: a routine's frame comes back from a free list of frames of its size
// class (RoutineFramePool), made only when more routines of a size run at once than ever.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace blob {

class Component;
class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it nested, starting now.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        m_handle.promise().continuation = parent;
        return m_handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Where routine frames come from. Frames up to MAX_POOLED_BYTES are kept, by size class,
// when their routine ends and handed to the next routine of the class; larger ones go to
// the heap. Under the address sanitizer a kept frame is poisoned, so a use after the end
// of its routine is still caught.
class RoutineFramePool {
public:
    static constexpr std::size_t GRAIN = 64;
    static constexpr std::size_t MAX_POOLED_BYTES = 4096;
    static void* Take(std::size_t size);
    static void Give(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse now (for tests).
    static std::size_t KeptCount();
};

// Refers to a started routine; stays valid (and reports not running) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameTime, RealTime, Until, EndOfFrame, FixedStep };

// Owned by the scene; drives every routine. Exposed for the engine loop and tests.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const { return m_active.size(); }

    // Loop phases.
    void RunFrameWaits();   // NextFrame, GameTime, RealTime, Until
    void RunEndOfFrame();
    void RunFixedStep();

    // Used by the awaiters: parks the routine that is running right now.
    static void SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double until = 0,
                               bool (*check)(void*) = nullptr, void* checkSelf = nullptr);
    static RoutineScheduler* Current() { return s_current; }

private:
    struct Entry;
    void Resume(Entry& e);
    void Finish(Entry& e);
    void Compact();
    template <class Pred> void RunPass(Pred eligible);

    static constexpr int PRESET_ENTRIES = 64;
    std::vector<std::unique_ptr<Entry>> m_storage;  // stable addresses, reused
    std::vector<Entry*> m_free;
    std::vector<Entry*> m_active;  // start order
    std::uint64_t m_nextId = 1;
    std::uint64_t m_passSerial = 0;
    bool m_needsCompact = false;
    Entry* m_running = nullptr;

    static inline RoutineScheduler* s_current = nullptr;  // the scheduler of the live scene
    friend struct RoutineHandle;
    friend class Scene;
};

// ---------------------------------------------------------------- waits

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::SuspendCurrent(h, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::SuspendCurrent(h, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { RoutineScheduler::SuspendCurrent(h, WaitKind::FixedStep); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

template <class Pred>
struct WaitUntil {
    Pred pred;
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    bool await_ready() { return static_cast<bool>(pred()); }
    void await_suspend(std::coroutine_handle<> h) {
        RoutineScheduler::SuspendCurrent(h, WaitKind::Until, 0, &Check, this);
    }
    void await_resume() const noexcept {}
    static bool Check(void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->pred()); }
};

template <class Pred>
auto WaitWhile(Pred p) {
    return WaitUntil([p = std::move(p)]() mutable { return !p(); });
}

// A wait object with its own condition, for waits that carry state.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};
inline auto Wait(CustomWait& w) {
    return WaitUntil([&w] { return !w.KeepWaiting(); });
}

}  // namespace blob
