#include "game/blobs/GameState.h"

#include <cmath>

#include "engine/json/JsonRecord.h"

namespace {
// Past this step a blob is far wider than any field, and its particle count overflows.
constexpr std::int32_t MAX_SAVED_SIZE = 40;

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
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "blob " + std::to_string(index) + " has a point that is not a number";
            return false;
        }
    }
    return true;
}
}  // namespace

std::string GameState::ToJson() const { return blob::JsonRecord::Write(*this); }

bool GameState::FromJson(std::string_view text, GameState& out, std::string& error) {
    blob::JsonResult<GameState> read = blob::JsonRecord::Read<GameState>(text);
    if (!read) {
        error = read.Error();
        return false;
    }
    if (!read.Issues().empty()) {
        error = read.Issues().front();
        return false;
    }
    for (std::size_t i = 0; i < read.Value().blobsInfo.size(); ++i)
        if (!Rebuildable(read.Value().blobsInfo[i], i, error)) return false;
    out = std::move(read.Value());
    return true;
}
