#pragma once
// The remote settings as the simulated publisher SDK holds them: one JSON object with a
// few SDK settings and one object per record type, keyed by the record's name:
//
//   { "initDelaySeconds": 0.2,          // null: the SDK never reports ready
//     "chinaBuild": false, "sdkVersion": "4.0.0", "privacyConsentApplies": false,
//     "AbTestConfig": { "NewLevels": true }, "AdConditionConfig": { ... } }
//
// A record object overrides only the fields it names. Nothing here fails: a malformed
// text, a value of the wrong type or an unknown field is logged and the default stays.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonResult.h"
#include "ports/RemoteSettingsClass.h"

namespace Hypercasual::Core {

class RemoteSettingsDocument {
public:
    static constexpr double DEFAULT_INIT_DELAY_SECONDS = 0.2;

    RemoteSettingsDocument() = default;
    // `source` names the text in log lines (a file path, "inline").
    static RemoteSettingsDocument Parse(std::string_view text, std::string_view source);
    // An empty path gives the defaults; an unreadable file, anything but a regular file and
    // a file over 1 MB are logged and give them too.
    static RemoteSettingsDocument Load(const std::string& path);

    // Writes the fields the settings give for this record's type; the others keep theirs.
    void Apply(RemoteSettingsClass& record) const;
    bool HasRecord(std::string_view name) const { return m_records.count(std::string(name)) > 0; }

    // Empty: never.
    std::optional<double> InitDelaySeconds() const { return m_initDelaySeconds; }
    bool ChinaBuild() const { return m_chinaBuild; }
    const std::string& SdkVersion() const { return m_sdkVersion; }
    bool PrivacyConsentApplies() const { return m_privacyConsentApplies; }

private:
    void ReadTopLevel(const blob::JsonResult<nlohmann::json>& parsed);

    std::string m_source = "defaults";
    std::map<std::string, std::string, std::less<>> m_records;  // record name -> JSON object text
    std::optional<double> m_initDelaySeconds = DEFAULT_INIT_DELAY_SECONDS;
    bool m_chinaBuild = false;
    std::string m_sdkVersion = "4.0.0";
    bool m_privacyConsentApplies = false;
};

}  // namespace Hypercasual::Core
