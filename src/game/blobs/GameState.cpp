/*
 * Converts the saved field to JSON and back, and refuses a state that the field could not be
 * rebuilt from. Writing builds the text by hand, while reading goes through the record reader and
 * the names listed in Fields, so a renamed or added member has to be changed in both places.
 * FromJson checks the parsed state blob by blob before handing it over.
 */
#include "game/blobs/GameState.h"

#include <cmath>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonWriter.h"

namespace {
// Past this step a blob is far wider than any field, and its particle count overflows.
constexpr std::int32_t MAX_SAVED_SIZE = 40;

// Tests one blob and stops at the first problem, naming the blob by its zero-based index in
// `error`. Steps 1 to 40 pass; 0, which a missing "size" leaves behind, does not.
bool Rebuildable(const BlobInfo& info, std::size_t index, std::string& error) {
    if (info.size < 1 || info.size > MAX_SAVED_SIZE) {
        error = "blob " + std::to_string(index) + " has step " + std::to_string(info.size);
        return false;
    }
    if (info.positions.size() < 3) {
        error = "blob " + std::to_string(index) + " has " + std::to_string(info.positions.size()) + " points";
        return false;
    }
    for (const blob::Vector3& p : info.positions) {
        // A single NaN or infinite coordinate is enough to refuse the blob.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "blob " + std::to_string(index) + " has a point that is not a number";
            return false;
        }
    }
    return true;
}
}  // namespace

std::string GameState::ToJson() const {
    std::string text;
    AppendJson(text);
    return text;
}

// The same text as the record writer gives, written straight into `out`: a periodic save
// then reuses the buffer instead of making a string per member name.
void GameState::AppendJson(std::string& out) const {
    // Appends without clearing, so a caller that reuses its buffer must empty it first.
    out += "{\"blobsInfo\":[";
    for (std::size_t i = 0; i < blobsInfo.size(); ++i) {
        const BlobInfo& info = blobsInfo[i];
        if (i) out += ',';
        out += "{\"size\":";
        blob::JsonWriter::Write(out, info.size);
        out += ",\"positions\":[";
        for (std::size_t k = 0; k < info.positions.size(); ++k) {
            const blob::Vector3& p = info.positions[k];
            out += k ? ",{\"x\":" : "{\"x\":";
            blob::JsonWriter::WriteNumber(out, p.x);
            out += ",\"y\":";
            blob::JsonWriter::WriteNumber(out, p.y);
            out += ",\"z\":";
            blob::JsonWriter::WriteNumber(out, p.z);
            out += '}';
        }
        out += "]}";
    }
    out += "],\"isInTransition\":";
    // The closing brace of the whole object is part of these two strings.
    out += isInTransition ? "true}" : "false}";
}

bool GameState::FromJson(std::string_view text, GameState& out, std::string& error) {
    blob::JsonResult<GameState> read = blob::JsonRecord::Read<GameState>(text);
    if (!read) {
        error = read.Error();
        return false;
    }
    // The text can be read and still have members that did not fit. Such a state is refused as
    // well, and the first issue is reported.
    if (!read.Issues().empty()) {
        error = read.Issues().front();
        return false;
    }
    for (std::size_t i = 0; i < read.Value().blobsInfo.size(); ++i)
        if (!Rebuildable(read.Value().blobsInfo[i], i, error)) return false;
    // Moved only after every blob has passed, so a failed read leaves the caller's state
    // untouched.
    out = std::move(read.Value());
    return true;
}
