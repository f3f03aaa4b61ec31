#pragma once
// The persistent key-value store: integers and strings. An absent key reads as the
// caller's default. Every Set is durable when it returns (see SqliteStore); Flush exists
// for callers that want to say so explicitly.
#include <string>
#include <string_view>

namespace blob {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // For tools and tests only: the game never deletes stored values.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Flush() = 0;
    // Changes of this run that are not on disk yet because saving fails (disk full, I/O
    // errors). While it is above 0 the player must be told that progress is not saved.
    virtual int UnsavedCount() const { return 0; }
};

// The store of the running app, reached from anywhere in game code.
class Prefs {
public:
    static void Bind(KeyValueStore* store) { s_store = store; }
    static KeyValueStore* Bound() { return s_store; }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void Save() { Store().Flush(); }

private:
    static KeyValueStore& Store();
    static inline KeyValueStore* s_store = nullptr;
};

}  // namespace blob
