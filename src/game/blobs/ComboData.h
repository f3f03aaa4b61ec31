#pragma once
// The combo table: entry 0 for a chain of 2 merges, entry 1 for 3, and so on; longer
// chains use the last entry. Authored in assets/blobs/combos.json:
//   { "combos": [ { "color": "#FFD23F", "wording": ["Nice!"], "extraPoints": 10 }, ... ] }
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Combo {
    blob::Color m_Color = blob::Color::White();
    std::vector<std::string> m_Wording;
    std::int32_t m_ExtraPoints = 0;
};

struct ComboData {
    std::vector<Combo> m_Combos;

    // The entry of a chain of `chainLength` merges (2 or more): the last one past the end.
    // The table must not be empty.
    const Combo& ForChain(std::int32_t chainLength) const;

    // A missing or malformed file (or an entry without wording) is logged and one plain
    // entry stands in, so a combo never indexes an empty table.
    static ComboData Load(const std::string& path);
    static ComboData Parse(const std::string& json, const std::string& source);
    // blobs/combos.json in the assets folder.
    static std::string DefaultPath();
};
