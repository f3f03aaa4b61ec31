/*
 * Checks how records are written to JSON text and read back, and how bad text, bad values and
 * unsuitable files are turned away. A record describes itself through one Fields template that
 * hands each name and member to a visitor, and the same description serves writing and reading.
 * Outcomes come in two grades: text that cannot be used makes IsOk false and sets Error, while a
 * member of the wrong type keeps its value, adds an entry to Issues and leaves IsOk true. Parse
 * and ParseFile stop at the plain JSON value, and ReadInto lays such a value over an existing
 * record.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "support/TempDir.h"

namespace blob {
namespace {

// The strings passed in Fields are the JSON keys, and the order of the calls is the order in the
// written text. Renaming a key here breaks the exact text expected below.
struct SavedBlob {
    int size = 0;
    std::vector<Vector3> positions;
    template <class V> void Fields(V& v) {
        v("size", size);
        v("positions", positions);
    }
};

struct SavedField {
    std::vector<SavedBlob> blobsInfo;
    bool isInTransition = false;
    template <class V> void Fields(V& v) {
        v("blobsInfo", blobsInfo);
        v("isInTransition", isInTransition);
    }
};

// Stored as its number, so "variant":2 reads as NewLevels; changing a number changes what saved
// text means.
enum class Variant { Classic = 0, LongLevels = 1, NewLevels = 2 };

// The defaults are mostly non-zero so that a test can tell a kept default from a value that was
// reset to zero.
struct Settings {
    int interval = 30;
    float chance = 0.5f;
    std::string name = "default";
    Variant variant = Variant::Classic;
    std::map<std::string, int> weights{{"a", 1}};
    Color tint = Color::White();
    template <class V> void Fields(V& v) {
        v("interval", interval);
        v("chance", chance);
        v("name", name);
        v("variant", variant);
        v("weights", weights);
        v("tint", tint);
    }
};

TEST(JsonRecord, WritesOneLineInDeclaredOrderAndReadsItBack) {
    SavedField field;
    // The size of 3 beside two positions is deliberate data, not a count: the reader must not tie
    // one member to the other. The second blob covers an empty list, which is written as [] and
    // not left out.
    field.blobsInfo = {{3, {{0.1f, -2.5f, 0.0f}, {1e-7f, 100.0f, -0.3f}}}, {1, {}}};
    field.isInTransition = true;
    const std::string text = JsonRecord::Write(field);
    EXPECT_EQ(text,
              "{\"blobsInfo\":[{\"size\":3,\"positions\":[{\"x\":0.1,\"y\":-2.5,\"z\":0},"
              "{\"x\":1e-07,\"y\":100,\"z\":-0.3}]},{\"size\":1,\"positions\":[]}],\"isInTransition\":true}");

    const auto read = JsonRecord::Read<SavedField>(text);
    ASSERT_TRUE(read.IsClean()) << read.Error();
    ASSERT_EQ(read.Value().blobsInfo.size(), 2u);
    EXPECT_EQ(read.Value().blobsInfo[0].size, 3);
    EXPECT_EQ(read.Value().blobsInfo[0].positions, field.blobsInfo[0].positions);
    EXPECT_TRUE(read.Value().blobsInfo[1].positions.empty());
    EXPECT_TRUE(read.Value().isInTransition);
}

TEST(JsonRecord, ReadsAnyOrderIgnoresUnknownAndDefaultsMissingMembers) {
    // The members come in reverse order, with unknown ones at both levels. The position has no y,
    // which becomes 0, and the last blob is {}, which must still take its place in the list with
    // default values.
    const auto read = JsonRecord::Read<SavedField>(
        R"({"extra":{"deep":[1,{"x":2}]},"isInTransition":true,
            "blobsInfo":[{"positions":[{"z":3,"x":1}],"colour":"red","size":2},{}]})");
    ASSERT_TRUE(read.IsClean()) << read.Error();
    const SavedField& f = read.Value();
    EXPECT_TRUE(f.isInTransition);
    ASSERT_EQ(f.blobsInfo.size(), 2u);
    EXPECT_EQ(f.blobsInfo[0].size, 2);
    EXPECT_EQ(f.blobsInfo[0].positions, (std::vector<Vector3>{{1, 0, 3}}));
    EXPECT_EQ(f.blobsInfo[1].size, 0);
    EXPECT_TRUE(f.blobsInfo[1].positions.empty());

    const auto empty = JsonRecord::Read<SavedField>("{}");
    EXPECT_TRUE(empty.IsClean());
    EXPECT_TRUE(empty.Value().blobsInfo.empty());
    EXPECT_FALSE(empty.Value().isInTransition);
}

TEST(JsonRecord, WrongTypedMembersKeepTheirDefaultAndAreReportedWithTheirPlace) {
    const auto read = JsonRecord::Read<SavedField>(
        R"({"blobsInfo":[{"size":"big","positions":[{"x":"1","y":2},7]},{"size":2.5},{"size":3.0}],
            "isInTransition":1})");
    ASSERT_TRUE(read.IsOk()) << read.Error();
    const SavedField& f = read.Value();
    ASSERT_EQ(f.blobsInfo.size(), 3u);
    EXPECT_EQ(f.blobsInfo[0].size, 0);
    // The bad x of the first position costs only that member, so y is still 2. The bare 7 is no
    // object at all, yet it keeps its slot as (0, 0, 0), so the elements of the list keep their
    // indexes.
    EXPECT_EQ(f.blobsInfo[0].positions, (std::vector<Vector3>{{0, 2, 0}, {0, 0, 0}}));
    EXPECT_EQ(f.blobsInfo[1].size, 0);
    EXPECT_EQ(f.blobsInfo[2].size, 3);  // a whole number written as 3.0 is still an integer
    EXPECT_FALSE(f.isInTransition);
    // A path is built from member names and zero-based indexes, down to the innermost value that
    // failed. When a list element itself has the wrong type, the path ends at its index.
    EXPECT_EQ(read.Issues(), (std::vector<std::string>{
                                 "blobsInfo[0].size: expected an integer, found string",
                                 "blobsInfo[0].positions[0].x: expected a number, found string",
                                 "blobsInfo[0].positions[1]: expected an object, found number",
                                 "blobsInfo[1].size: expected an integer, found number",
                                 "isInTransition: expected true or false, found number",
                             }));
}

TEST(JsonRecord, NumbersThatDoNotFitTheFieldAreIssuesNotWrappedValues) {
    // 4294967297 is 2^32 + 1 and would wrap to 1 in a 32-bit int, 1e39 is above the largest float
    // of about 3.4e38, and -1e30 fits no int behind the enum. Each costs one issue and leaves the
    // default in place.
    const auto read = JsonRecord::Read<Settings>(R"({"interval":4294967297,"chance":1e39,"variant":-1e30})");
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(read.Value().interval, 30);
    EXPECT_EQ(read.Value().chance, 0.5f);
    EXPECT_EQ(read.Value().variant, Variant::Classic);
    EXPECT_EQ(read.Issues().size(), 3u);
}

TEST(JsonRecord, ReadIntoLaysPresentMembersOverCurrentValues) {
    Settings t;
    t.name = "current";
    // Nested values follow two rules. A record such as tint is merged member by member, so only g
    // changes and the other channels of white stay 1; a map is replaced whole, so the default
    // {"a", 1} is gone.
    const auto parsed = JsonRecord::Parse(R"({"interval":10,"variant":2,"weights":{"b":5},"tint":{"g":0.25}})");
    EXPECT_TRUE(JsonRecord::ReadInto(parsed.Value(), t).empty());
    EXPECT_EQ(t.interval, 10);
    EXPECT_EQ(t.chance, 0.5f);
    EXPECT_EQ(t.name, "current");
    EXPECT_EQ(t.variant, Variant::NewLevels);
    EXPECT_EQ(t.weights, (std::map<std::string, int>{{"b", 5}}));  // a present map replaces the old one
    EXPECT_EQ(t.tint, Color(1, 0.25f, 1, 1));

    // An array has no members to lay over the record, so the call reports one issue and leaves
    // what the first call set.
    EXPECT_EQ(JsonRecord::ReadInto(JsonRecord::Parse("[1]").Value(), t).size(), 1u);
    EXPECT_EQ(t.interval, 10);
}

TEST(JsonRecord, MalformedOrNonObjectTextFailsWithAMessageAndNeverThrows) {
    // A parser that calls itself once per level could run out of stack on this text, and a stack
    // overflow is not an exception that could be caught.
    const std::string deep(100000, '[');
    // The last five entries before the end of the list are of two kinds: the deep text breaks the
    // nesting limit, and the others are valid JSON whose top level is not an object.
    const std::vector<std::string> bad = {
        "", "   ", "{", "{\"size\":}", "{\"size\":1,}", "{'size':1}", "[1,2", "nul", "{\"size\":1} trailing",
        "{\"s\":\"\xff\xfe\"}", "{\"s\":\"unterminated}", "{\"size\":01}", deep, "[]", "\"text\"", "42", "null",
    };
    for (const auto& text : bad) {
        // Cut to 30 characters so that a failure on the deep text does not print 100,000 brackets.
        SCOPED_TRACE(text.substr(0, 30));
        JsonResult<SavedField> read;
        EXPECT_NO_THROW(read = JsonRecord::Read<SavedField>(text));
        EXPECT_FALSE(read.IsOk());
        EXPECT_FALSE(read.Error().empty());
        EXPECT_TRUE(read.Value().blobsInfo.empty());
    }
    // In {"size":} the closing brace is the ninth character, and that is where a value was
    // expected.
    EXPECT_NE(JsonRecord::Read<SavedField>("{\"size\":}").Error().find("9"), std::string::npos)
        << "the message says where the text went wrong";
}

TEST(JsonRecord, UnwritableValuesDoNotStopTheWrite) {
    Settings s;
    // The bytes e2 82 begin a three-byte UTF-8 character whose last byte is missing. The writer
    // puts U+FFFD, the bytes ef bf bd, in its place, since strict JSON output cannot hold broken
    // UTF-8.
    s.name = "cut\xe2\x82";  // a name truncated in the middle of a character
    s.chance = std::numeric_limits<float>::quiet_NaN();
    std::string text;
    EXPECT_NO_THROW(text = JsonRecord::Write(s));
    EXPECT_NE(text.find("\"name\":\"cut\xef\xbf\xbd"), std::string::npos) << text;
    EXPECT_NE(text.find("\"chance\":null"), std::string::npos) << text;
    // JSON has no NaN, so the value went out as null. Reading null into a float counts as a wrong
    // type, which gives the single issue and leaves the default of 0.5.
    const auto read = JsonRecord::Read<Settings>(text);
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(read.Value().chance, 0.5f);
    EXPECT_EQ(read.Issues().size(), 1u);
}

// Nesting is counted before parsing, over the raw text: strings hide their brackets.
struct DepthCase {
    const char* name;
    std::string text;
    bool accepted;
    // Stays empty for accepted cases, where the test returns before using it.
    std::string where;  // of the refusal
};
// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// DepthCase. It keeps failure output to the short name instead of a dump of the object.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }
// Nested(2) gives [[]]. With braces the result is not valid JSON beyond one level, which is fine
// for cases refused before parsing.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}
class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, TextNestedPastTheLimitIsRefusedWithItsPlace) {
    const DepthCase& c = GetParam();
    const JsonResult<nlohmann::json> parsed = JsonRecord::Parse(c.text);
    EXPECT_EQ(parsed.IsOk(), c.accepted) << parsed.Error();
    if (c.accepted) return;
    EXPECT_NE(parsed.Error().find("nested deeper than 64 levels at " + c.where), std::string::npos) << parsed.Error();
    // The record and table readers refuse it the same way.
    EXPECT_FALSE(JsonRecord::Read<SavedField>(c.text).IsOk());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, JsonDepthTest,
    ::testing::Values(DepthCase{"arrays64", Nested(64), true, ""},
                      DepthCase{"arrays65", Nested(65), false, "line 1, column 65"},
                      DepthCase{"arrays100000", "{\"AbTestConfig\":{\"x\":" + Nested(100'000) + "}}", false,
                                "line 1, column 84"},
                      DepthCase{"objects65", "{\"a\":" + std::string(64, '{') + std::string(65, '}'), false,
                                "line 1, column 69"},
                      DepthCase{"secondLine", "[\n" + Nested(64) + "]", false, "line 2, column 64"},
                      DepthCase{"bracketsInStrings", "[\"" + std::string(100, '[') + "\\\"{{\"]", true, ""},
                      DepthCase{"unclosed", std::string(65, '['), false, "line 1, column 65"}));

// Files from outside: only regular files, and none larger than MAX_FILE_BYTES, are read;
// anything else fails at once (a FIFO or /dev/zero would hang or fill the memory).
struct FileCase {
    const char* name;
    // Runs inside the test, because the temporary folder exists only from then on.
    std::function<std::string(const test::TempDir&)> make;  // gives the path
    bool accepted;
    // A part of the expected message, compared only when the file is refused.
    const char* error;
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
std::string WriteFile(const test::TempDir& dir, const std::string& bytes) {
    test::TempDir::Write(dir.File("file.json"), bytes);
    return dir.File("file.json");
}
// {"a":1} followed by spaces up to `bytes`.
std::string Padded(std::size_t bytes) {
    std::string text = R"({"a":1})";
    // JSON allows spaces after the value, so the text stays valid at any size and the length alone
    // decides. Sizes below 7 would cut the object itself.
    text.resize(bytes, ' ');
    return text;
}
class JsonFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(JsonFileTest, OnlyARegularFileWithinTheSizeLimitIsRead) {
    const FileCase& c = GetParam();
    // Must outlive the ParseFile call, since the path that make returns may lie inside this
    // folder.
    test::TempDir dir;
    const JsonResult<nlohmann::json> parsed = JsonRecord::ParseFile(c.make(dir));
    EXPECT_EQ(parsed.IsOk(), c.accepted) << parsed.Error();
    if (!c.accepted) {
        EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
        return;
    }
    EXPECT_EQ(parsed.Value(), nlohmann::json::parse(R"({"a":1})"));
}

// The limit itself is accepted and one byte more is refused, which pins the comparison: 1048576
// passes and 1048577 fails.
INSTANTIATE_TEST_SUITE_P(
    Files, JsonFileTest,
    ::testing::Values(
        FileCase{"small", [](const test::TempDir& d) { return WriteFile(d, R"({"a":1})"); }, true, ""},
        FileCase{"atTheLimit",
                 [](const test::TempDir& d) {
                     return WriteFile(d, Padded(JsonRecord::MAX_FILE_BYTES));
                 },
                 true, ""},
        FileCase{"overTheLimit",
                 [](const test::TempDir& d) {
                     return WriteFile(d, Padded(JsonRecord::MAX_FILE_BYTES + 1));
                 },
                 false, "1048577 bytes, more than the 1048576 accepted"},
        FileCase{"fifo",
                 [](const test::TempDir& d) {
                     // Nobody opens the other end, so a plain blocking open for reading would wait
                     // without end. The mode lets the owner read it, so the refusal comes from the
                     // kind of file and not from its permissions.
                     mkfifo(d.File("fifo").c_str(), 0600);
                     return d.File("fifo");
                 },
                 false, "not a regular file"},
        FileCase{"devZero", [](const test::TempDir&) { return std::string("/dev/zero"); }, false,
                 "not a regular file"},
        FileCase{"folder", [](const test::TempDir& d) { return d.Path().string(); }, false, "not a regular file"},
        FileCase{"missing", [](const test::TempDir& d) { return d.File("absent.json"); }, false,
                 "cannot read: No such file"}));

}  // namespace
}  // namespace blob
