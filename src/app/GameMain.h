#pragma once
#include "app/CommandLine.h"

namespace blob {
// Builds the app from the command line, registers the scenes and runs the loop.
int RunGame(const CommandLine& options);
}
