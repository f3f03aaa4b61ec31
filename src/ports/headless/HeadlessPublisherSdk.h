#pragma once
// The publisher SDK for tests and tools: settings from a JSON text, every recorded call
// kept in memory as its JSON line.
#include <string>
#include <string_view>
#include <vector>

#include "ports/SimulatedPublisherSdk.h"

namespace Hypercasual::Core {

class HeadlessPublisherSdk final : public SimulatedPublisherSdk {
public:
    // Empty text: every default (ready after 0.2 s, records unchanged).
    explicit HeadlessPublisherSdk(std::string_view settingsJson = {});

    const std::vector<std::string>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }

protected:
    void Record(const std::string& line) override { m_lines.push_back(line); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace Hypercasual::Core
