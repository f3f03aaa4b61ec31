#pragma once
// Collects what the engine log writes while it lives, for tests that check a line is logged.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace blob::test {

class LogCapture {
public:
    LogCapture() {
        Log::Debug("log capture on");  // makes sure the logger exists
        m_logger = spdlog::get("blobmerge");
        m_sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_text);
        if (m_logger) m_logger->sinks().push_back(m_sink);
    }
    ~LogCapture() {
        if (!m_logger) return;
        auto& sinks = m_logger->sinks();
        for (auto it = sinks.begin(); it != sinks.end(); ++it)
            if (*it == m_sink) { sinks.erase(it); break; }
    }
    std::string Text() const { return m_text.str(); }
    bool Contains(const std::string& part) const { return Text().find(part) != std::string::npos; }

private:
    std::ostringstream m_text;
    std::shared_ptr<spdlog::logger> m_logger;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> m_sink;
};

}  // namespace blob::test
