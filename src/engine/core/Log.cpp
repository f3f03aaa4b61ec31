/*
 * Sends log lines to a single coloured spdlog logger on stderr, created by the first call that
 * needs it. Write checks the global switch before it touches that logger, and levels are
 * translated to spdlog's own.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace blob::Log {
namespace {
bool g_enabled = true;

spdlog::logger& Logger() {
    // stderr, so that stdout stays free for machine-readable output of tools.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("blobmerge");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warn: return spdlog::level::warn;
        case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void SetEnabled(bool enabled) { g_enabled = enabled; }
bool IsEnabled() { return g_enabled; }
void SetLevel(Level level) { Logger().set_level(ToSpd(level)); }
void Write(Level level, std::string_view message) {
    if (!g_enabled) return;
    // The message is passed as an argument, not as the format string, so braces in it are printed
    // as they are.
    Logger().log(ToSpd(level), "{}", message);
}

}  // namespace blob::Log
