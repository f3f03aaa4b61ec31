#pragma once
#include <string>

#include "app/CommandLine.h"

namespace blob {
class App;
// Registers every scene the executable can start in.
void RegisterScenes(App& app, const CommandLine& options, const std::string& dataDir);
const char* FirstSceneName();
}  // namespace blob
