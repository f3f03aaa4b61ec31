#pragma once
// Which kind of device the game runs on, fixed when it is built. Settings tables (render
// quality, for one) name platforms by these identifiers.
#include <string_view>

namespace blob {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

RuntimePlatform CurrentPlatform();
// "LinuxPlayer", "Android", ... as in the enum.
std::string_view PlatformName(RuntimePlatform p);
// The identifier for a name as PlatformName gives it; false for an unknown name.
bool ParsePlatform(std::string_view name, RuntimePlatform& out);
bool IsMobile(RuntimePlatform p);

}  // namespace blob
