/*
 * Reads the stage file into plain definitions and turns each one into a prefab that builds the
 * stage on demand. Text is parsed in a fixed order, field, themes, then stages, because a stage's
 * theme number is checked against the themes already read. Loading is all or nothing: an error at
 * any point is logged and leaves the object empty. The prefabs keep pointers to this object and
 * its definitions, so the lists must not change between one load and the next.
 */
#include "game/level/StageTemplates.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/level/StageBuilder.h"

using namespace blob;
using nlohmann::json;

namespace {

// Drops the '#' and reads the rest in base 16, so "#ff8000" becomes 0xff8000. A wrong length or a
// missing '#' throws, and LoadText then discards the whole content, not just this colour.
Color StageColor(const json& j) {
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') throw std::runtime_error("colour '" + s + "' is not #RRGGBB");
    return Color::FromHex(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// Name and locks are required, and a missing key throws; the theme defaults to 0 and the three
// obstacle lists to empty.
StageDef ParseStage(const json& j, std::size_t themeCount) {
    StageDef d;
    d.name = j.at("name").get<std::string>();
    d.theme = j.value("theme", 0);
    // With 3 themes, 0 to 2 pass and 3 is refused here, before the number can be used as an index
    // at build time.
    if (d.theme < 0 || static_cast<std::size_t>(d.theme) >= themeCount)
        throw std::runtime_error("stage '" + d.name + "' names theme " + std::to_string(d.theme) + " of " +
                                 std::to_string(themeCount));
    d.locks = j.at("locks").get<std::vector<std::int32_t>>();
    if (d.locks.empty()) throw std::runtime_error("stage '" + d.name + "' has no lock");
    for (const json& p : j.value("pegs", json::array())) d.pegs.push_back({p.at("x"), p.at("y"), p.at("r")});
    for (const json& p : j.value("paddles", json::array()))
        d.paddles.push_back({p.at("x"), p.at("y"), p.at("length"), p.at("speed")});
    for (const json& p : j.value("spinners", json::array()))
        d.spinners.push_back({p.at("x"), p.at("y"), p.at("size"), p.at("speed")});
    return d;
}

}  // namespace

std::string StageTemplates::DefaultPath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(DEFAULT_PATH, ec)) return DEFAULT_PATH;
    // On Linux this link names the running executable. Elsewhere the read fails into ec and the
    // search is skipped. The loop climbs from the executable's folder and stops before the root,
    // which is its own parent.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
            if (fs::exists(dir / DEFAULT_PATH, ec)) return (dir / DEFAULT_PATH).string();
    // With no file found the relative path is still returned, so Load fails to open it and logs
    // the name.
    return DEFAULT_PATH;
}

StageTemplates& StageTemplates::Shared() {
    // Built in place: the templates point back at it.
    static StageTemplates shared;
    // A static initialiser runs once, on the first call, so a failed load is not tried again by
    // later calls.
    static const bool loaded = shared.Load(DefaultPath());
    (void)loaded;
    return shared;
}

bool StageTemplates::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("stages: cannot open '{}'; no stage can be built", path);
        // LoadText, which does its own clearing, is not reached on this path, so the old content
        // is dropped here.
        Clear();
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str());
}

bool StageTemplates::LoadText(const std::string& text) {
    Clear();
    try {
        const json doc = json::parse(text);
        const json& f = doc.at("field");
        field = {f.at("halfWidth"), f.at("height"), f.at("wallThickness"), f.at("wallAbove"), f.at("gateY"),
                 f.at("lockDrop")};
        for (const json& t : doc.at("themes"))
            themes.push_back({t.at("name").get<std::string>(), StageColor(t.at("wall")), StageColor(t.at("background"))});
        if (themes.empty()) throw std::runtime_error("no theme");
        for (const json& s : doc.at("classic")) classicDefs.push_back(ParseStage(s, themes.size()));
        for (const json& s : doc.at("newLevels")) newLevelDefs.push_back(ParseStage(s, themes.size()));
        if (classicDefs.empty() || newLevelDefs.empty()) throw std::runtime_error("a variant has no stage");
    } catch (const std::exception& e) {
        Log::Error("stages: {}; no stage can be built", e.what());
        // The exception may come after some lists are already filled; clearing again keeps a
        // half-read file from being used.
        Clear();
        return false;
    }
    MakeTemplates();
    return true;
}

// Definitions, themes and prefabs go together because the prefabs point into the rest. Prefab and
// zoning pointers handed out before this call are invalid after it.
void StageTemplates::Clear() {
    field = {};
    themes.clear();
    classicDefs.clear();
    newLevelDefs.clear();
    zonings.clear();
    zoningPtrs.clear();
    prefabs.clear();
    classic.clear();
    newLevels.clear();
}

// Must run after the definition vectors are complete: the prefabs store addresses of their
// elements, which a later push_back could move.
void StageTemplates::MakeTemplates() {
    for (const StageTheme& t : themes) {
        ZoningData& z = zonings.emplace_back();
        z.name = t.name;
        z.WallMaterial = StageBuilder::SurfaceMaterial("wall " + t.name, t.wall, 0.25f);
        z.BackgroundMaterial = StageBuilder::SurfaceMaterial("background " + t.name, t.background, 0.0f);
        zoningPtrs.push_back(&z);
    }
    auto add = [this](const StageDef& def, std::vector<const Prefab*>& into) {
        const StageDef* d = &def;
        // The lambda copies only two pointers; the field and the zoning list are read when the
        // stage is built.
        prefabs.push_back({def.name, [this, d](Scene& s, Node* parent) {
                               return StageBuilder::Build(s, parent, *d, field, zoningPtrs);
                           }});
        into.push_back(&prefabs.back());
    };
    for (const StageDef& d : classicDefs) add(d, classic);
    for (const StageDef& d : newLevelDefs) add(d, newLevels);
}
