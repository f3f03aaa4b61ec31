/*
 * Turns program arguments into a CommandLine, or into an exit code when the program should stop,
 * and picks the default data folder. Both entry points bind the same flags to a local CommandLine,
 * then hand the actual parsing as a callback to one function that maps CLI11's exceptions to
 * results.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace blob {

namespace {

ParseResult Parse(CLI::App& cli, CommandLine& o, const std::function<void()>& run) {
    try {
        run();
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stand first; otherwise --help
        // would end as an error with code 2.
        std::cout << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "blobmerge: " << e.what() << "\nRun 'blobmerge --help' for the list of flags.\n";
        return {std::nullopt, 2};
    }
    // -1 means that no frame was given. An explicit --at-frame 0 is kept, and without --screenshot
    // the field stays as it is.
    if (!o.screenshot.empty() && o.screenshotFrame < 0) o.screenshotFrame = 1;
    return {o, 0};
}

// Each option holds a reference to its field, so `o` must outlive the parsing. A flag that is
// absent leaves the field's default in place.
void Declare(CLI::App& cli, CommandLine& o) {
    cli.description("blobmerge: drop soft blobs, merge equal ones, open the gate.");
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    // Negative values are refused, so the default of -1 can only mean that the flag was not given.
    cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the shared random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder for the store and logs (default: ~/.local/share/blobmerge)");
    cli.add_flag("--dev", o.dev, "Development build switches and the developer panel");
    cli.add_option("--scene", o.scene, "Start in this scene (gallery, softbody, ...)");
    cli.add_option("--remote-settings", o.remoteSettings, "JSON file with the remote A/B records");
    cli.add_option("--trace", o.trace, "Write one JSON line per traced frame about the game to FILE");
    cli.add_option("--trace-every", o.traceEvery, "Trace every N frames (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--script", o.script,
                   "Play the input in FILE: JSON lines {\"frame\":N,\"type\":\"down|move|up\",\"x\":X,\"y\":Y}, "
                   "{\"frame\":N,\"type\":\"focus\",\"value\":false}, {\"frame\":N,\"type\":\"quit\"}; pixels of "
                   "a 1080x1920 screen, origin bottom-left");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of a frame to FILE");
    cli.add_option("--at-frame", o.screenshotFrame, "Frame of the screenshot (default 1)")->check(CLI::NonNegativeNumber);
    cli.add_option("--ads", o.ads, "Simulated advertisements: ready, none or slow")
        ->check(CLI::IsMember({"ready", "none", "slow"}));
    cli.add_option("--lang", o.lang, "Language name instead of the device language (English, ChineseSimplified, ...)");
    cli.add_flag("--bot", o.bot, "An automatic player");
    // Zero is refused here, which keeps the default 0 free to mean "not set".
    cli.add_option("--dpi", o.dpi, "Dots per inch of the screen instead of what the display reports")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--quiet", o.quiet, "No log output");
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
    CLI::App cli{"blobmerge", "blobmerge"};
    CommandLine o;
    Declare(cli, o);
    return Parse(cli, o, [&] { cli.parse(argc, argv); });
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CLI::App cli{"blobmerge", "blobmerge"};
    CommandLine o;
    Declare(cli, o);
    // For example, {"--seed", "7"} is passed as {"7", "--seed"}.
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them back to front
    return Parse(cli, o, [&] { cli.parse(reversed); });
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the folder
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/blobmerge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/blobmerge";
    return "./blobmerge-data";
}

}  // namespace blob
