/*
 * Gives the simulated regional SDK its desktop ends: settings in, records out. LoadOptions lays
 * the "RegionalSdk" object of a JSON file over options the caller already filled, and the result
 * goes to the constructor, which opens the analytics file. From then on Record logs each line and,
 * if the file opened, appends it there.
 */
#include "ports/desktop/DesktopRegionalAdsSdk.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace blob {

namespace {

// Each key is checked by itself, so one bad entry is logged and skipped while the others still
// apply. A negative switchesDelaySeconds also ends in the last branch.
void ReadRegionalSettings(const nlohmann::json& o, const std::string& source, RegionalSdkOptions& out) {
    for (const auto& [key, value] : o.items()) {
        if (key == "switches" && value.is_object()) {
            // The object replaces the caller's switches as a whole instead of merging with them.
            out.switches.clear();
            for (const auto& [k, v] : value.items()) {
                if (v.is_string()) out.switches.emplace_back(k, v.get<std::string>());
                else Log::Warn("remote settings {}: RegionalSdk.switches.{} must be a string; ignored", source, k);
            }
        } else if (key == "switchesDelaySeconds" && value.is_number() && value.get<double>() >= 0) {
            out.switchesDelaySeconds = value.get<double>();
        } else if (key == "exitDialog" && value.is_boolean()) {
            out.exitDialog = value.get<bool>();
        } else if (key == "projectId" && value.is_string()) {
            out.projectId = value.get<std::string>();
        } else {
            Log::Warn("remote settings {}: RegionalSdk.{} is unknown or of the wrong type ({}); ignored", source, key,
                      value.dump());
        }
    }
}

}  // namespace

RegionalSdkOptions DesktopRegionalAdsSdk::LoadOptions(const std::string& settingsFile, RegionalSdkOptions options) {
    if (settingsFile.empty()) return options;
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) return options;  // the publisher SDK already says it cannot read the file
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON yields a discarded value, and the caller's options
    // come back unchanged.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return options;
    auto it = root.find("RegionalSdk");
    if (it == root.end()) return options;
    if (!it->is_object()) {
        Log::Warn("remote settings {}: RegionalSdk must be an object; the regional defaults stay", settingsFile);
        return options;
    }
    ReadRegionalSettings(*it, settingsFile, options);
    return options;
}

DesktopRegionalAdsSdk::DesktopRegionalAdsSdk(RegionalSdkOptions options, const std::string& dataDir)
    : SimulatedRegionalAdsSdk(std::move(options)),
      m_path((std::filesystem::path(dataDir.empty() ? "." : dataDir) / ANALYTICS_FILE_NAME).string()) {
    // Append mode puts each write at the current end of the file, which matters because the
    // publisher SDK uses the same file name.
    m_out.open(m_path, std::ios::app | std::ios::binary);
    if (!m_out) Log::Error("regional SDK: cannot append to '{}'; its calls go to the log only", m_path);
}

void DesktopRegionalAdsSdk::Record(std::string_view line) {
    Log::Info("regional SDK: {}", line);
    if (!m_out) return;
    m_out << line << '\n';
    m_out.flush();  // a crash must not eat the last reports
}

}  // namespace blob
