#pragma once
// Writes the game as one JSON object per traced frame (every `every` frames): frame, time,
// level, stage, level state, score and best score, the live blobs (size, centre, particle
// count), the held blob or null, the current gate's locks and whether a hand-over runs.
// The line buffer is reused, so tracing allocates nothing per frame.
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "engine/core/Component.h"

class GameTrace : public blob::Component {
public:
    int every = 1;

    ~GameTrace() override;
    // False (and logged) when the file cannot be opened.
    bool Open(const std::string& path);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Close();
    void WriteLine();
    std::FILE* file = nullptr;
    fmt::memory_buffer line;
};
