#pragma once
// What the game asked to hear, kept whether or not a device plays it: tests and headless
// runs read it to see which clips played, how often and how loud. The last CAPACITY
// records are kept; the counts cover the whole run. Once full, the oldest record's storage
// takes the newest, so a sound played in play allocates nothing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace blob {

struct AudioPlayRecord {
    std::string clip;
    std::string source;      // the node of the AudioSource
    float gain = 1;          // the clip's own gain (volume scale or source volume)
    bool loop = false;
    bool oneShot = false;
    bool audible = true;     // not muted and not at zero volume when it started
    std::int64_t frame = 0;  // the app's frame counter
};

class AudioPlayLog {
public:
    static constexpr std::size_t CAPACITY = 512;

    AudioPlayLog();
    void Add(const AudioPlayRecord& record);
    void Clear();
    // Oldest first.
    const std::vector<AudioPlayRecord>& Records() const { return m_records; }
    int Count(std::string_view clip) const;
    int Total() const { return m_total; }
    const AudioPlayRecord* Last() const { return m_records.empty() ? nullptr : &m_records.back(); }

private:
    std::vector<AudioPlayRecord> m_records;
    using Counts = std::map<std::string, int, std::less<>>;
    static constexpr std::size_t SPARE_CLIPS = 32, CLIP_NAME_ROOM = 32;
    Counts m_counts;
    // Nodes for the counts of clips not heard yet, made with the log: a clip's first play
    // in the middle of a game allocates nothing.
    std::vector<Counts::node_type> m_spareCounts;
    int m_total = 0;
};

}  // namespace blob
