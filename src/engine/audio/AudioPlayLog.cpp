#include "engine/audio/AudioPlayLog.h"

#include <algorithm>

namespace blob {

void AudioPlayLog::Add(const AudioPlayRecord& record) {
    auto it = m_counts.find(record.clip);
    if (it == m_counts.end()) m_counts.emplace(record.clip, 1);
    else ++it->second;
    ++m_total;
    if (m_records.size() < CAPACITY) {
        m_records.push_back(record);
        return;
    }
    // The oldest moves to the back and is overwritten in place: its strings keep their room.
    std::rotate(m_records.begin(), m_records.begin() + 1, m_records.end());
    AudioPlayRecord& r = m_records.back();
    r.clip.assign(record.clip);
    r.source.assign(record.source);
    r.gain = record.gain;
    r.loop = record.loop;
    r.oneShot = record.oneShot;
    r.audible = record.audible;
    r.frame = record.frame;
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
