#pragma once
// Reads the authored step colours, base materials and skin dresses (assets/blobs/
// palette.json) into a BlobColorUtility. A missing or malformed file is logged and a
// single white step stands in, so the game still runs.
#include <string>

class BlobColorUtility;

class BlobPalette {
public:
    static constexpr const char* DEFAULT_PATH = "assets/blobs/palette.json";
    // Returns false (after filling the stand-in) when the file could not be used.
    static bool Load(const std::string& path, BlobColorUtility& target);
    static bool LoadText(const std::string& json, BlobColorUtility& target);
    // Where the assets folder is: beside the executable's working folder or the build's.
    static std::string DefaultPath();
};
