#pragma once
// Short global slow-downs. Each returns a routine for the caller to start on one of its
// components; it always ends with the time scale back at 1.
#include "engine/core/Routine.h"

namespace Hypercasual::Core {

class TimeController {
public:
    // Scale for `frames` frames; with frames <= 0 it is set and restored at once.
    static blob::Routine TimeFreezeProcess(float timeScale, int frames);
    // Scale for `durationInSeconds` of real time.
    static blob::Routine TimeFreezeProcess(float timeScale, double durationInSeconds);
};

}  // namespace Hypercasual::Core
