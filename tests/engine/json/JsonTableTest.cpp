/*
 * Checks the flat table reader and writer, which map JSON keys to text. Numbers and booleans are
 * kept as their text, while null, arrays and objects are left out and named in Issues without
 * failing the read. Text whose top level is not a well-formed object fails as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/JsonTable.h"

namespace blob {
namespace {

TEST(JsonTable, ReadsTextKeepsNumbersAsTextAndReportsWhatItLeavesOut) {
    const auto read = JsonTable::Read(
        R"({"START":"Tap to start","LEVEL":"Niveau {0}","count":3,"ratio":0.5,"on":true,
            "none":null,"list":["a"],"nested":{"a":"b"},"汉字":"中文 ✓","quote":"say \"hi\"\n"})");
    ASSERT_TRUE(read.IsOk()) << read.Error();
    const JsonTable::Table expected = {
        {"START", "Tap to start"}, {"LEVEL", "Niveau {0}"}, {"count", "3"}, {"ratio", "0.5"}, {"on", "true"},
        {"汉字", "中文 ✓"},         {"quote", "say \"hi\"\n"},
    };
    EXPECT_EQ(read.Value(), expected);
    // The issues come in key order, not text order: "none" stands before "list" in the input but
    // is reported last.
    EXPECT_EQ(read.Issues(), (std::vector<std::string>{"list: expected text, found array",
                                                       "nested: expected text, found object",
                                                       "none: expected text, found null"}));
}

TEST(JsonTable, WriteAndReadAreInverse) {
    // Covers an empty key, an empty value and a value that is JSON itself, which must come back as
    // text.
    const JsonTable::Table table = {{"a", "1"}, {"", "empty key"}, {"ü", ""}, {"json", "{\"x\":[1]}"}};
    const auto read = JsonTable::Read(JsonTable::Write(table));
    ASSERT_TRUE(read.IsClean());
    EXPECT_EQ(read.Value(), table);
}

TEST(JsonTable, TextThatIsNotAnObjectFailsWithAnEmptyTable) {
    for (const char* text : {"", "[\"a\",\"b\"]", "\"a\"", "{\"a\":\"b\"", "{\"a\" \"b\"}"}) {
        const auto read = JsonTable::Read(text);
        EXPECT_FALSE(read.IsOk()) << text;
        EXPECT_FALSE(read.Error().empty());
        EXPECT_TRUE(read.Value().empty());
    }
}

}  // namespace
}  // namespace blob
