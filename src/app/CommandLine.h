#pragma once
// The game's command line. Parse errors and unknown flags are reported with a hint and
// exit code 2; --help prints the flags and exits 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace blob {

struct CommandLine {
    bool headless = false;
    std::int64_t frames = -1;
    std::uint64_t seed = 0;
    std::string dataDir;          // empty: the XDG data folder
    bool dev = false;
    std::string scene;            // empty: the first scene of the game
    std::string remoteSettings;
    std::string trace;
    std::int64_t traceEvery = 1;  // a trace line every N frames
    std::string script;           // JSON lines of input at given frames
    std::string screenshot;
    std::int64_t screenshotFrame = -1;
    std::string ads = "ready";
    std::string lang;
    bool bot = false;
    float dpi = 0;
    bool quiet = false;
};

struct ParseResult {
    std::optional<CommandLine> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, char** argv);
ParseResult ParseCommandLine(const std::vector<std::string>& args);  // args without the program name

// $XDG_DATA_HOME/blobmerge, or ~/.local/share/blobmerge.
std::string DefaultDataDir();

}  // namespace blob
