#pragma once
// The saved blob field: every live blob in registration order and whether a stage
// hand-over was running. Stored as one line of JSON:
//     {"blobsInfo":[{"size":2,"positions":[{"x":0.5,"y":1,"z":0},...]}],"isInTransition":false}
// Reading takes members in any order, ignores unknown ones, and a missing one keeps its
// zero value.
#include <string>
#include <string_view>
#include <vector>

#include "game/blobs/BlobInfo.h"

struct GameState {
    std::vector<BlobInfo> blobsInfo;
    bool isInTransition = false;

    template <class V> void Fields(V& v) {
        v("blobsInfo", blobsInfo);
        v("isInTransition", isInTransition);
    }

    std::string ToJson() const;
    // Appends the same text to `out` (which keeps its memory between saves).
    void AppendJson(std::string& out) const;
    // False with `error` set when the text is not JSON, not an object, has a member of the
    // wrong type, or holds a blob the field cannot rebuild (no step, fewer than 3 points).
    static bool FromJson(std::string_view text, GameState& out, std::string& error);
};
