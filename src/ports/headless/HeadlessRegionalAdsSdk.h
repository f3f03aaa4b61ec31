#pragma once
// The regional SDK for tests and tools: its calls kept in memory as their JSON lines.
// The lines share one text buffer of fixed room; once it is full the oldest lines give
// way, so a long headless run neither grows without end nor allocates per call.
#include <string>
#include <string_view>
#include <vector>

#include "ports/SimulatedRegionalAdsSdk.h"

namespace blob {

class HeadlessRegionalAdsSdk final : public SimulatedRegionalAdsSdk {
public:
    static constexpr std::size_t KEPT_BYTES = 256 * 1024;

    explicit HeadlessRegionalAdsSdk(RegionalSdkOptions options = {});

    // The kept lines, oldest first (a copy).
    std::vector<std::string> Lines() const;
    void ClearLines() { m_text.clear(); }

protected:
    void Record(std::string_view line) override;

private:
    std::string m_text;  // lines, each ended by '\n'
};

}  // namespace blob
