// The store contract, run against every implementation. Each check runs on the live store
// and again after a reopen, so the durable store is checked both in its memory mirror and
// on disk.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace blob {
namespace {

// Host for the store without a file: there is nothing to close and load again, so Reopen keeps the
// same object and the second pass repeats the first.
struct MemoryStoreHost {
    MemoryStore store;
    KeyValueStore& Get() { return store; }
    void Reopen() {}
};

// Member order matters: dir must exist before store's initialiser calls Open(), and since members
// are destroyed in reverse, the database is closed before its temporary folder goes.
struct SqliteStoreHost {
    test::TempDir dir;
    std::unique_ptr<SqliteStore> store = Open();
    std::unique_ptr<SqliteStore> Open() {
        auto r = SqliteStore::Open(dir.File("store.sqlite3"));
        EXPECT_TRUE(r.store) << r.message;
        return std::move(r.store);
    }
    KeyValueStore& Get() { return *store; }
    void Reopen() {
        // Without this reset, the assignment would run Open() first and destroy the old store
        // afterwards, so two stores would have the file open at once.
        store.reset();
        store = Open();
        ASSERT_TRUE(store->CheckIntegrity());
    }
};

// Holds the checks shared by both hosts. GoogleTest builds a new fixture for each test, so a test
// starts with an empty store of its own.
template <class Host>
class KeyValueStoreContract : public ::testing::Test {
protected:
    Host host;
    KeyValueStore& s() { return host.Get(); }
    // Runs the same check twice, so the check should only read: a write in the first pass would
    // change what the second one sees. The inner braces end the "live" trace before "reopened"
    // begins, so a failure message names just the pass it came from.
    template <class Check> void LiveAndReopened(Check check) {
        {
            SCOPED_TRACE("live");
            check(s());
        }
        host.Reopen();
        SCOPED_TRACE("reopened");
        check(s());
    }
};

using Hosts = ::testing::Types<MemoryStoreHost, SqliteStoreHost>;
// Supplies the type's part of the test names. Whatever is not the memory host is called "Sqlite",
// so a further host needs its own branch here.
class HostNames {
public:
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreHost> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(KeyValueStoreContract, Hosts, HostNames);

TYPED_TEST(KeyValueStoreContract, AbsentKeysReadAsTheCallersDefault) {
    // An unrelated key keeps the store from being empty. The this-> is required because the base
    // class depends on the type parameter, so a bare s() would not be found.
    this->s().SetInt("other", 3);
    this->LiveAndReopened([](KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("missing"));
        EXPECT_EQ(s.GetInt("missing"), 0);
        EXPECT_EQ(s.GetInt("missing", 7), 7);
        EXPECT_EQ(s.GetString("missing"), "");
        EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
    });
}

TYPED_TEST(KeyValueStoreContract, LastWriteWinsAcrossTypes) {
    KeyValueStore& s = this->s();
    s.SetInt("level", 1);
    s.SetInt("level", 2);
    s.SetString("name", "first");
    s.SetString("name", "second");
    // "flip" goes from text to integer and "flop" the other way. The earlier value must be gone,
    // not just hidden: reading either key as its old type gives the caller's default.
    s.SetString("flip", "text");
    s.SetInt("flip", 9);
    s.SetInt("flop", 9);
    s.SetString("flop", "text");
    s.Flush();
    this->LiveAndReopened([](KeyValueStore& s) {
        EXPECT_EQ(s.GetInt("level"), 2);
        EXPECT_EQ(s.GetString("name"), "second");
        EXPECT_EQ(s.GetInt("flip", -1), 9);
        EXPECT_EQ(s.GetString("flip", "none"), "none");
        EXPECT_EQ(s.GetString("flop"), "text");
        EXPECT_EQ(s.GetInt("flop", -1), -1);
    });
}

TYPED_TEST(KeyValueStoreContract, AValueOfTheOtherTypeReadsAsTheDefault) {
    this->s().SetString("digits", "5");  // must stay text, not become the integer 5
    this->s().SetInt("number", 5);
    this->LiveAndReopened([](KeyValueStore& s) {
        EXPECT_TRUE(s.HasKey("digits"));
        EXPECT_EQ(s.GetInt("digits", -1), -1);
        EXPECT_EQ(s.GetString("digits"), "5");
        EXPECT_TRUE(s.HasKey("number"));
        EXPECT_EQ(s.GetString("number", "x"), "x");
        EXPECT_EQ(s.GetInt("number"), 5);
    });
}

TYPED_TEST(KeyValueStoreContract, DeleteRemovesOnlyThatKey) {
    KeyValueStore& s = this->s();
    s.SetInt("gone", 1);
    s.SetString("kept", "yes");
    s.DeleteKey("gone");
    // Deleting a key that was never set must do nothing.
    s.DeleteKey("never-there");
    this->LiveAndReopened([](KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_EQ(s.GetInt("gone", 4), 4);
        EXPECT_EQ(s.GetString("kept"), "yes");
    });
}

// More keys than the memory store keeps spare nodes for, of lengths on both sides of a
// spare's room: each keeps its own value, whatever node it took.
TYPED_TEST(KeyValueStoreContract, ManyNewKeysEachKeepTheirOwnValue) {
    // Gives "k", the number, then i % 70 letters x: key 2 is "k2xx", key 69 has 72 characters and
    // key 70 is just "k70". The digits end where the x's begin, so no two numbers share a key.
    auto key = [](int i) {
        std::string k = "k";
        k += std::to_string(i);
        k.append(static_cast<std::size_t>(i % 70), 'x');
        return k;
    };
    for (int i = 0; i < 150; ++i) this->s().SetInt(key(i), i);
    // Turns 50 of the 150 integers (0, 3, ... 147) into text, so existing entries change type
    // among neighbours that must not move.
    for (int i = 0; i < 150; i += 3) this->s().SetString(key(i), "text " + std::to_string(i));
    this->LiveAndReopened([&](KeyValueStore& s) {
        for (int i = 0; i < 150; ++i) {
            if (i % 3 == 0) EXPECT_EQ(s.GetString(key(i)), "text " + std::to_string(i)) << i;
            else EXPECT_EQ(s.GetInt(key(i), -1), i) << i;
        }
    });
}

TYPED_TEST(KeyValueStoreContract, AwkwardKeysAndValuesComeBackByteForByte) {
    using namespace std::string_literals;
    // The s suffix on the strings with embedded NULs makes them std::string literals with their
    // full length; a plain literal would be cut at its first NUL on conversion.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"it's \"quoted\"", "value with 'quotes' and \"more\""},
        {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"ünïcødé 汉字 🎈", "значение ✓"},
        {"", "the empty key"},
        {"empty value", ""},
        {"nul\0inside"s, "a\0b\0"s},
        {std::string(5000, 'k'), std::string(100000, 'v')},
        {"{\"json\":[1,2]}", "{\"blobsInfo\":[],\"isInTransition\":false}"},
    };
    // The extremes of int show that nothing narrows or wraps on the way to disk and back.
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}, {"nul\0key"s, 42}};
    for (const auto& [k, v] : texts) this->s().SetString(k, v);
    for (const auto& [k, v] : ints) this->s().SetInt(k, v);
    this->LiveAndReopened([&](KeyValueStore& s) {
        // The default "absent" equals none of the stored texts, so a lost key cannot pass for a
        // stored empty value; 7 does the same for the integers. The substr keeps the
        // 5000-character key out of failure messages.
        for (const auto& [k, v] : texts) EXPECT_EQ(s.GetString(k, "absent"), v) << k.substr(0, 40);
        for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 7), v) << k;
        EXPECT_FALSE(s.HasKey("nul"));  // a key is not cut at an embedded NUL
    });
}

}  // namespace
}  // namespace blob
