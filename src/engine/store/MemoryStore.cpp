/*
 * Keeps values in a sorted map and supplies the store Prefs falls back on when none is bound. The
 * constructor fills a pool of detached map nodes; the setters look a key up first and call Insert
 * only for a new one, then overwrite the 0 it leaves. Deleted keys do not refill the pool, so once
 * it is used up new keys allocate.
 */
#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"

namespace blob {

KeyValueStore& Prefs::Store() {
    if (!s_store) {
        // Reading before the app bound its store (a unit test, a tool): keep working in memory.
        static MemoryStore fallback;
        Log::Warn("Prefs used before a store was bound; using a temporary in-memory store");
        // Binding the fallback keeps the warning from repeating on every access. Values written to
        // it are not carried over when another store is bound later.
        s_store = &fallback;
    }
    return *s_store;
}

MemoryStore::MemoryStore() {
    Values made;
    for (std::size_t i = 0; i < SPARE_KEYS; ++i) {
        std::string key;
        key.reserve(KEY_ROOM);
        // The numbers only keep the keys distinct, as the map would refuse duplicates. The
        // reserved buffer moves into the node along with the string.
        key.assign(std::to_string(i));
        made.emplace(std::move(key), 0);
    }
    m_spareNodes.reserve(SPARE_KEYS);
    while (!made.empty()) m_spareNodes.push_back(made.extract(made.begin()));
}

MemoryStore::Values::iterator MemoryStore::Insert(std::string_view key) {
    // A name longer than the node's key buffer would allocate anyway, so the spare node is kept
    // for a shorter one.
    if (m_spareNodes.empty() || key.size() > m_spareNodes.back().key().capacity())
        return m_values.emplace(std::string(key), 0).first;
    Values::node_type node = std::move(m_spareNodes.back());
    m_spareNodes.pop_back();
    // A key may be changed only while its node is outside a map. Callers have already found the
    // key missing, so the insert below succeeds.
    node.key().assign(key);
    node.mapped() = 0;
    return m_values.insert(std::move(node)).position;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;  // stored as text: reads as absent for integers
}

// A key already there is assigned in place: a periodic write makes no new strings.
void MemoryStore::SetInt(std::string_view key, int value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) it = Insert(key);
    it->second = value;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) it = Insert(key);
    // Text over text reuses the string's buffer; an integer is replaced, and the key then holds
    // text.
    if (auto* text = std::get_if<std::string>(&it->second)) text->assign(value);
    else it->second = std::string(value);
}

bool MemoryStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
}

}  // namespace blob
