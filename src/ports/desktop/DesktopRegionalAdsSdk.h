#pragma once
// The regional SDK on desktop: the simulation of SimulatedRegionalAdsSdk, every call
// appended as a JSON line to analytics.jsonl in the data folder (beside the publisher
// SDK's lines) and written to the log. RegionalAdsOverlay draws what it shows.
//
// The settings file of --remote-settings may hold an object "RegionalSdk":
//   { "switches": { "vlogo": "1" }, "switchesDelaySeconds": 1.0,
//     "exitDialog": false, "projectId": "blobmerge-desktop" }
// Anything malformed is logged and the default stays.
#include <fstream>
#include <string>

#include "ports/SimulatedRegionalAdsSdk.h"

namespace blob {

class DesktopRegionalAdsSdk final : public SimulatedRegionalAdsSdk {
public:
    static constexpr const char* ANALYTICS_FILE_NAME = "analytics.jsonl";

    // Reads the "RegionalSdk" object of `settingsFile` (may be empty) over `options`.
    static RegionalSdkOptions LoadOptions(const std::string& settingsFile, RegionalSdkOptions options);

    DesktopRegionalAdsSdk(RegionalSdkOptions options, const std::string& dataDir);

    const std::string& AnalyticsPath() const { return m_path; }

protected:
    void Record(std::string_view line) override;

private:
    std::string m_path;
    std::ofstream m_out;
};

}  // namespace blob
