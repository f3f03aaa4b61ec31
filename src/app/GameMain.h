#pragma once
#include "app/CommandLine.h"

namespace blob {
// Exit code when another game holds the data folder (it is left untouched).
constexpr int EXIT_FOLDER_IN_USE = 3;
// Builds the app from the command line, registers the scenes and runs the loop.
int RunGame(const CommandLine& options);
}
