// blobmerge: the game's entry point.
#include "app/CommandLine.h"
#include "app/GameMain.h"

int main(int argc, char** argv) {
    blob::ParseResult parsed = blob::ParseCommandLine(argc, argv);
    // No options means there is nothing to run; the parser chose the exit code.
    if (!parsed.options) return parsed.exitCode;
    return blob::RunGame(*parsed.options);
}
