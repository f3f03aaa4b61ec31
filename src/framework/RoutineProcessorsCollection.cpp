/*
 * Each delayed call suspends on one engine wait, then runs its action; an empty action is skipped.
 */
#include "framework/RoutineProcessorsCollection.h"

namespace Hypercasual::Core {

blob::Routine RoutineProcessorsCollection::InvokeAfter(float seconds, Action action) {
    co_await blob::WaitSeconds(seconds);
    if (action) action();
}

blob::Routine RoutineProcessorsCollection::InvokeAfterRealtime(float seconds, Action action) {
    co_await blob::WaitRealtime(seconds);
    if (action) action();
}

// The coroutine keeps only a reference, so the caller's wait must outlive it.
blob::Routine RoutineProcessorsCollection::InvokeAfter(blob::CustomWait& wait, Action action) {
    co_await blob::Wait(wait);
    if (action) action();
}

}  // namespace Hypercasual::Core
