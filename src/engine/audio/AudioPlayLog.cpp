#include "engine/audio/AudioPlayLog.h"

namespace blob {

void AudioPlayLog::Add(AudioPlayRecord record) {
    auto it = m_counts.find(record.clip);
    if (it == m_counts.end()) m_counts.emplace(record.clip, 1);
    else ++it->second;
    ++m_total;
    m_records.push_back(std::move(record));
    if (m_records.size() > CAPACITY) m_records.pop_front();
}

void AudioPlayLog::Clear() {
    m_records.clear();
    m_counts.clear();
    m_total = 0;
}

int AudioPlayLog::Count(std::string_view clip) const {
    auto it = m_counts.find(clip);
    return it == m_counts.end() ? 0 : it->second;
}

}  // namespace blob
