/*
 * Checks that floats are written with as few digits as they need and still read back to exactly
 * the same bits. Every test goes through the one-member record OneFloat, so the helpers can cut
 * the number out of a fixed frame. A table fixes the exact text, random bit patterns cover the
 * wider range, and a last table reads spellings that this writer would not produce.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/json/JsonRecord.h"

namespace blob {
namespace {

struct OneFloat {
    float v = 0;
    template <class V> void Fields(V& fields) { fields("v", v); }
};

// Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost sign.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Drops the five characters before the number and the closing brace: {"v":0.1} has 9 characters,
// so 3 are kept from index 5.
std::string NumberText(const std::string& json) { return json.substr(5, json.size() - 6); }  // {"v":...}

// Digits from the first to the last non-zero one, ignoring sign, point and exponent.
std::size_t SignificantDigits(std::string text) {
    // The exponent goes first, or its digits would be counted: 1.20e+10 leaves 120, which counts
    // as 2.
    text = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    // Zero has no non-zero digit, but its text still needs one.
    if (first == std::string::npos) return 1;
    return digits.find_last_not_of('0') - first + 1;
}

TEST(JsonWriter, FloatsReadBackBitForBitFromTheirShortestText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {2.0f / 3.0f, "0.6666667"},
        {1e-7f, "1e-07"},
        {-0.3f, "-0.3"},
        {-123.456f, "-123.456"},
        {1.0f, "1"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {3.14159265f, "3.1415927"},
        {FLT_MAX, "3.4028235e+38"},
        {-FLT_MAX, "-3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::nextafter(1.0f, 2.0f), "1.0000001"},
        {0.7f, "0.7"},
        {123456792.0f, "123456792"},
        {100.0f, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string json = JsonRecord::Write(OneFloat{c.value});
        EXPECT_EQ(NumberText(json), c.text);
        const auto read = JsonRecord::Read<OneFloat>(json);
        ASSERT_TRUE(read.IsClean());
        EXPECT_TRUE(SameBits(read.Value().v, c.value)) << read.Value().v;
    }
}

TEST(JsonWriter, AnyFiniteFloatRoundTripsWithNoMoreDigitsThanItsShortestText) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    int checked = 0;
    while (checked < 20000) {
        const std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Random bits also form NaN and infinity, which JSON cannot hold; they are skipped without
        // being counted.
        if (!std::isfinite(f)) continue;
        ++checked;
        const std::string json = JsonRecord::Write(OneFloat{f});
        char shortest[32];
        // Without a format argument, to_chars gives the shortest text that reads back exactly. It
        // adds no terminating zero, so the end pointer is needed.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
        ASSERT_LE(SignificantDigits(NumberText(json)), SignificantDigits(std::string(shortest, end))) << json;
        const auto read = JsonRecord::Read<OneFloat>(json);
        ASSERT_TRUE(read.IsClean()) << json;
        ASSERT_TRUE(SameBits(read.Value().v, f)) << json;
    }
}

// The value 2.5e-46 is less than half of the smallest float above zero, about 1.4e-45, so it
// rounds to 0 and is not an issue.
TEST(JsonWriter, FloatsFromOtherWritersReadAsTheNearestFloat) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"0.10000000149011612", 0.1f}, {"0.100000001", 0.1f}, {"1", 1.0f},
        {"1E-7", 1e-7f},               {"3.4028235e38", FLT_MAX}, {"2.5e-46", 0.0f},
    };
    for (const auto& c : cases) {
        const auto read = JsonRecord::Read<OneFloat>(std::string("{\"v\":") + c.text + "}");
        ASSERT_TRUE(read.IsClean()) << c.text;
        EXPECT_TRUE(SameBits(read.Value().v, c.expected)) << c.text << " read as " << read.Value().v;
    }
}

}  // namespace
}  // namespace blob
