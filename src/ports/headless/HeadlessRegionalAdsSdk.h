#pragma once
// The regional SDK for tests and tools: every call kept in memory as its JSON line.
#include <string>
#include <vector>

#include "ports/SimulatedRegionalAdsSdk.h"

namespace blob {

class HeadlessRegionalAdsSdk final : public SimulatedRegionalAdsSdk {
public:
    explicit HeadlessRegionalAdsSdk(RegionalSdkOptions options = {}) : SimulatedRegionalAdsSdk(std::move(options)) {}

    const std::vector<std::string>& Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }

protected:
    void Record(const std::string& line) override { m_lines.push_back(line); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace blob
