/*
 * Appends one JSON object per frame to a trace file once Open has succeeded; until then LateUpdate
 * does nothing. Each frame is formatted into a reused buffer and written in one call, and the file
 * is closed on destruction or when another is opened.
 */
#include "game/blobs/FieldTraceWriter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"

FieldTraceWriter::~FieldTraceWriter() { Close(); }

bool FieldTraceWriter::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        blob::Log::Error("trace file '{}' cannot be written; no trace", path);
        return false;
    }
    line.reserve(16384);
    return true;
}

// Clearing the pointer makes repeated calls harmless, which matters because OnDestroy and the
// destructor both come here.
void FieldTraceWriter::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

void FieldTraceWriter::OnDestroy() { Close(); }

void FieldTraceWriter::LateUpdate() {
    if (!file) return;
    line.clear();
    auto out = std::back_inserter(line);
    // Doubled braces are how fmt prints a single literal brace.
    fmt::format_to(out, "{{\"frame\":{},\"blobs\":[", blob::Time::FrameCount());
    bool first = true;
    // Without a blob manager the frame still gets its line, with an empty list.
    if (BlobManager* manager = BlobManager::Instance()) {
        for (const BlobComputer* b : manager->Blobs()) {
            const blob::Vector2 c = b->AveragePosition();
            fmt::format_to(out, "{}{{\"size\":{},\"center\":[{:.4f},{:.4f}],\"particles\":{},\"area\":{:.4f}}}",
                           first ? "" : ",", b->Size(), c.x, c.y, b->BlobParticles().size(), std::abs(b->Area()));
            first = false;
        }
    }
    fmt::format_to(out, "]}}\n");
    // The buffer has no terminating zero, so its size is passed along.
    std::fwrite(line.data(), 1, line.size(), file);
}
