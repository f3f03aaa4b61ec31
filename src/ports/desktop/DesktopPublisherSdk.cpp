/*
 * Loads the publisher's remote settings and sends each recorded call to two places: the log, and a
 * JSON-lines file opened once for appending. An empty data folder means the working directory; if
 * the file cannot be opened, the log still gets the lines.
 */
#include "ports/desktop/DesktopPublisherSdk.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace Hypercasual::Core {

DesktopPublisherSdk::DesktopPublisherSdk(const std::string& settingsFile, const std::string& dataDir)
    : SimulatedPublisherSdk(RemoteSettingsDocument::Load(settingsFile)),
      m_path((std::filesystem::path(dataDir.empty() ? "." : dataDir) / ANALYTICS_FILE_NAME).string()) {
    m_out.open(m_path, std::ios::app | std::ios::binary);
    if (!m_out) blob::Log::Error("publisher SDK: cannot append to '{}'; analytics go to the log only", m_path);
}

void DesktopPublisherSdk::Record(const std::string& line) {
    blob::Log::Info("publisher SDK: {}", line);
    if (!m_out) return;
    m_out << line << '\n';
    m_out.flush();  // a crash must not eat the last reports
}

}  // namespace Hypercasual::Core
