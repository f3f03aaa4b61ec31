/*
 * Parses a JSON document into step colours, materials and skins, and falls back to one white set
 * when anything in it fails. The parse helpers report bad data by throwing, and LoadText is the
 * one place that catches, so a single bad entry rejects the whole document. Load adds the file
 * reading in front of LoadText, and DefaultPath finds a path to pass to it. Both loaders leave the
 * target filled whether they return true or false.
 */
#include "game/blobs/BlobPalette.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "game/blobs/BlobColorUtility.h"

using namespace blob;
using nlohmann::json;

namespace {

// The length and '#' are checked first, so substr(1) holds exactly six characters: "#FF8000" gives
// "FF8000", read in base 16 as 0xFF8000.
Color ParseColor(const json& j) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') throw std::runtime_error("colour '" + s + "' is not #RRGGBB");
    return Color::FromHex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// Every key is optional, but a key present with the wrong type throws and so rejects the palette.
MaterialRef ParseMaterial(const json& j) {
    auto m = std::make_shared<Material>(j.value("shader", std::string("Standard")), j.value("name", std::string()));
    m->SetRenderQueue(j.value("renderQueue", 2000));
    if (j.contains("colors"))
        for (const auto& [name, value] : j.at("colors").items()) m->SetColor(name, ParseColor(value));
    if (j.contains("floats"))
        for (const auto& [name, value] : j.at("floats").items()) m->SetFloat(name, value.get<float>());
    return m;
}

BlobVisualGroup ParseSkin(const json& j) {
    BlobVisualGroup g;
    g.SkinId = j.value("SkinId", 0);
    for (const json& entry : j.at("groups")) g.VisualGroupe.push_back({ParseColor(entry.at("Color")), ParseMaterial(entry.at("material"))});
    if (g.VisualGroupe.empty()) throw std::runtime_error("a skin has no groups");
    return g;
}

// The colour list, material list and skin share one material object, so a change to it shows in
// all three.
void FillStandIn(BlobColorUtility& t) {
    auto white = std::make_shared<Material>("BlobBody", "Blob stand-in");
    white->SetMainColor(Color::White());
    t.colors = {Color::White()};
    t.materials = {white};
    t.m_defaultSkin = BlobVisualGroup{0, {{Color::White(), white}}};
    t.m_allSkin = {t.m_defaultSkin};
}

}  // namespace

bool BlobPalette::LoadText(const std::string& text, BlobColorUtility& t) {
    try {
        const JsonResult<json> parsed = JsonRecord::Parse(text);
        if (!parsed) throw std::runtime_error(parsed.Error());
        const json& doc = parsed.Value();
        // Everything is collected in locals and moved into the target only after the last check,
        // so a failure halfway never mixes new lists with old ones.
        std::vector<Color> colors;
        for (const json& c : doc.at("colors")) colors.push_back(ParseColor(c));
        std::vector<MaterialRef> materials;
        for (const json& m : doc.at("materials")) materials.push_back(ParseMaterial(m));
        BlobVisualGroup defaultSkin = ParseSkin(doc.at("defaultSkin"));
        std::vector<BlobVisualGroup> skins;
        for (const json& s : doc.at("skins")) skins.push_back(ParseSkin(s));
        // An empty skins list passes; only colours, materials and each skin's groups must have
        // entries.
        if (colors.empty() || materials.empty()) throw std::runtime_error("empty colour or material list");
        t.colors = std::move(colors);
        t.materials = std::move(materials);
        t.m_defaultSkin = std::move(defaultSkin);
        t.m_allSkin = std::move(skins);
        return true;
    } catch (const std::exception& e) {
        Log::Error("blob palette unusable ({}); one white step stands in", e.what());
        FillStandIn(t);
        return false;
    }
}

bool BlobPalette::Load(const std::string& path, BlobColorUtility& t) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("blob palette '{}' not found; one white step stands in", path);
        FillStandIn(t);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), t);
}

std::string BlobPalette::DefaultPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(DEFAULT_PATH, ec)) return DEFAULT_PATH;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder: for /a/build/game it tries /a/build, then /a, and
        // stops at the root, which is its own parent.
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
            const fs::path candidate = dir / DEFAULT_PATH;
            if (fs::exists(candidate, ec)) return candidate.string();
        }
    }
    return DEFAULT_PATH;
}
