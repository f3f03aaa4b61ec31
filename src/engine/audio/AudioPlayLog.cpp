/*
 * Keeps a bounded history of plays beside per-clip counts and a total. Add counts first, then
 * stores the record, so both go on rising after the history is full. Memory is set aside in the
 * constructor, and later adds reuse it where names fit.
 */
#include "engine/audio/AudioPlayLog.h"

#include <algorithm>

namespace blob {

AudioPlayLog::AudioPlayLog() {
    m_records.reserve(CAPACITY);
    Counts made;
    for (std::size_t i = 0; i < SPARE_CLIPS; ++i) {
        // Each placeholder name must differ, since the map would reject a duplicate key and yield
        // fewer nodes. The reserved room travels with the node.
        std::string name;
        name.reserve(CLIP_NAME_ROOM);
        name.assign(std::to_string(i));
        made.emplace(std::move(name), 0);
    }
    m_spareCounts.reserve(SPARE_CLIPS);
    while (!made.empty()) m_spareCounts.push_back(made.extract(made.begin()));
}

void AudioPlayLog::Add(const AudioPlayRecord& record) {
    auto it = m_counts.find(record.clip);
    if (it != m_counts.end()) {
        ++it->second;
    } else if (!m_spareCounts.empty() && record.clip.size() <= m_spareCounts.back().key().capacity()) {
        Counts::node_type node = std::move(m_spareCounts.back());
        m_spareCounts.pop_back();
        node.key().assign(record.clip);
        node.mapped() = 1;
        m_counts.insert(std::move(node));
    } else {
        m_counts.emplace(record.clip, 1);
    }
    // After 513 adds the total is 513, while the history holds plays 2 to 513.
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
