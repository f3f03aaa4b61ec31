#pragma once
// The haptics of the machine the game runs on: the vibrator on Android, controller rumble
// (or a log line) on a desktop. The app binds it with Haptics::Bind at start.
#include <memory>

#include "ports/haptics/Haptics.h"

namespace blob {

std::unique_ptr<Haptics> CreatePlatformHaptics();

}  // namespace blob
