/*
 * Keeps recorded lines in one string, dropping whole lines from the front when the next would not
 * fit.
 */
#include "ports/headless/HeadlessRegionalAdsSdk.h"

#include <algorithm>

namespace blob {

HeadlessRegionalAdsSdk::HeadlessRegionalAdsSdk(RegionalSdkOptions options) : SimulatedRegionalAdsSdk(std::move(options)) {
    m_text.reserve(KEPT_BYTES);
}

std::vector<std::string> HeadlessRegionalAdsSdk::Lines() const {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < m_text.size();) {
        const std::size_t end = m_text.find('\n', at);
        // The find succeeds because Record ends each line with a newline.
        lines.emplace_back(m_text, at, end - at);
        at = end + 1;
    }
    return lines;
}

void HeadlessRegionalAdsSdk::Record(std::string_view line) {
    const std::size_t need = line.size() + 1;
    if (m_text.size() + need > m_text.capacity()) {
        // Half the room goes at once, so that dropping stays rare.
        std::size_t cut = m_text.size() > KEPT_BYTES / 2 ? m_text.size() - KEPT_BYTES / 2 : 0;
        cut = std::max(cut, need);
        // Moves the cut to a line's end so no partial line remains. Searching from cut - 1 keeps a
        // cut already on a boundary; need is at least 1, so this cannot underflow.
        cut = cut >= m_text.size() ? m_text.size() : m_text.find('\n', cut - 1) + 1;
        m_text.erase(0, cut);
    }
    m_text.append(line);
    m_text.push_back('\n');
}

}  // namespace blob
