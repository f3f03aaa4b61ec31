#pragma once
// Writes the field as one JSON line per frame: frame number, then every live blob with its
// size step, centre, particle count and enclosed area. The line buffer is reused.
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "engine/core/Component.h"

class FieldTraceWriter : public blob::Component {
public:
    ~FieldTraceWriter() override;
    // False (and logged) when the file cannot be opened.
    bool Open(const std::string& path);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Close();
    std::FILE* file = nullptr;
    fmt::memory_buffer line;
};
