#pragma once
// The publisher SDK on desktop: remote settings from the --remote-settings file, every
// analytics and advertisement call appended as a JSON line to analytics.jsonl in the
// data folder and written to the log.
#include <fstream>
#include <string>

#include "ports/SimulatedPublisherSdk.h"

namespace Hypercasual::Core {

class DesktopPublisherSdk final : public SimulatedPublisherSdk {
public:
    static constexpr const char* ANALYTICS_FILE_NAME = "analytics.jsonl";

    // `settingsFile` may be empty (every default). A data folder that cannot be written
    // is logged once; the calls are still logged.
    DesktopPublisherSdk(const std::string& settingsFile, const std::string& dataDir);

    const std::string& AnalyticsPath() const { return m_path; }

protected:
    void Record(const std::string& line) override;

private:
    std::string m_path;
    std::ofstream m_out;
};

}  // namespace Hypercasual::Core
