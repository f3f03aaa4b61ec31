/*
 * Turns the combo JSON into a table of colour, wordings and extra points, and picks the entry for
 * a chain length. Load reads the whole file and hands its text to Parse, which checks the entries
 * one after another and keeps them in file order. Unreadable or invalid input is logged and
 * answered with the one-entry table of StandIn, so both loaders return at least one entry, as
 * ForChain requires.
 */
#include "game/blobs/ComboData.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/UiResources.h"

namespace {

ComboData StandIn() {
    ComboData d;
    d.m_Combos.push_back({blob::Color::White(), {"Combo!"}, 10});
    return d;
}

// Takes exactly '#' and six hex digits in either case: "#FFD23F" gives 0xFFD23F. On failure `out`
// keeps its old value.
bool ParseHexColor(const std::string& text, blob::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    out = blob::Color::FromHex(value);
    return true;
}

}  // namespace

const Combo& ComboData::ForChain(std::int32_t chainLength) const {
    const auto last = static_cast<std::int32_t>(m_Combos.size()) - 1;
    // With three entries, a chain of 3 gives index 1, and a chain of 9 is clamped from 7 to 2. A
    // length below 2 lands on entry 0.
    return m_Combos[static_cast<std::size_t>(std::clamp(chainLength - 2, 0, last))];
}

ComboData ComboData::Parse(const std::string& text, const std::string& source) {
    // The `false` turns exceptions off, so bad JSON comes back as a discarded value for the next
    // test to catch.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("combos") || !root["combos"].is_array()) {
        blob::Log::Error("combo table {}: expected an object with a \"combos\" array; using one plain entry", source);
        return StandIn();
    }
    ComboData d;
    for (const auto& e : root["combos"]) {
        Combo c;
        bool ok = e.is_object();
        // A missing colour or point value is fine and keeps the default of Combo; one of the wrong
        // type rejects the entry.
        if (ok && e.contains("color")) ok = e["color"].is_string() && ParseHexColor(e["color"].get<std::string>(), c.m_Color);
        if (ok && e.contains("extraPoints")) {
            ok = e["extraPoints"].is_number_integer();
            if (ok) c.m_ExtraPoints = e["extraPoints"].get<std::int32_t>();
        }
        if (ok && e.contains("wording") && e["wording"].is_array())
            for (const auto& w : e["wording"])
                if (w.is_string()) c.m_Wording.push_back(w.get<std::string>());
        if (!ok || c.m_Wording.empty()) {
            blob::Log::Error("combo table {}: entry {} is malformed or has no wording; using one plain entry", source,
                             e.dump());
            // One bad entry discards the whole table, entries already read included. Skipping it
            // would shift the later entries to the wrong chain lengths.
            return StandIn();
        }
        d.m_Combos.push_back(std::move(c));
    }
    if (d.m_Combos.empty()) {
        blob::Log::Error("combo table {}: no entries; using one plain entry", source);
        return StandIn();
    }
    return d;
}

ComboData ComboData::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        blob::Log::Error("combo table: cannot read '{}'; using one plain entry", path);
        return StandIn();
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

std::string ComboData::DefaultPath() { return blob::UiResources::AssetRoot() + "/blobs/combos.json"; }
