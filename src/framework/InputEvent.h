#pragma once
// An event with one 2D argument: a position or a movement in inches of screen.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Hypercasual::Core {

using InputEvent = blob::Event<blob::Vector2>;

}  // namespace Hypercasual::Core
