#pragma once
// Diagnostic log with levels. Nothing in the game depends on a log line; SetEnabled(false)
// turns every level off at once (release builds for players do this at start).
#include <fmt/format.h>
#include <string_view>

namespace blob::Log {

enum class Level { Debug, Info, Warn, Error };

void SetEnabled(bool enabled);
bool IsEnabled();
void SetLevel(Level level);
void Write(Level level, std::string_view message);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) { if (IsEnabled()) Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { if (IsEnabled()) Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) { if (IsEnabled()) Write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { if (IsEnabled()) Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace blob::Log
