#pragma once
// A store that lives in memory only: the same behaviour as the durable one, for tests.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace blob {

class MemoryStore final : public KeyValueStore {
public:
    MemoryStore();
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void Flush() override { ++m_flushes; }
    int FlushCount() const { return m_flushes; }

private:
    using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;
    static constexpr std::size_t SPARE_KEYS = 64;
    static constexpr std::size_t KEY_ROOM = 48;
    // A new key (a lock opened in play, say) takes a node made with the store, when its
    // name fits the node's room, instead of allocating one.
    Values::iterator Insert(std::string_view key);

    Values m_values;
    std::vector<Values::node_type> m_spareNodes;
    int m_flushes = 0;
};

}  // namespace blob
