#pragma once
// Delayed calls. Each returns a routine that the caller starts on one of its own
// components (so it stops with that component); the routine waits, then runs the action
// once. A wait of 0 seconds still lasts until the next frame.
#include <functional>
#include <utility>

#include "engine/core/Routine.h"

namespace Hypercasual::Core {

// Something a routine can co_await (an engine wait object), as opposed to a number.
template <class W>
concept EngineWait = requires(W w) { w.await_ready(); };

class RoutineProcessorsCollection {
public:
    using Action = std::function<void()>;

    static blob::Routine InvokeAfter(float seconds, Action action);          // game time
    static blob::Routine InvokeAfterRealtime(float seconds, Action action);  // real time
    static blob::Routine InvokeAfter(blob::CustomWait& wait, Action action);
    static blob::Routine InvokeAfterInline(blob::CustomWait& wait, Action action) {
        return InvokeAfter(wait, std::move(action));
    }

    // Any engine wait object: NextFrame(), EndOfFrame(), WaitSeconds(s), WaitUntil(pred)...
    template <EngineWait Wait>
    static blob::Routine InvokeAfter(Wait wait, Action action) {
        co_await wait;
        if (action) action();
    }
    template <EngineWait Wait>
    static blob::Routine InvokeAfterInline(Wait wait, Action action) {
        return InvokeAfter(std::move(wait), std::move(action));
    }
};

}  // namespace Hypercasual::Core
