#pragma once
// Appends one flat JSON object to a caller's string, field by field, without building a
// document: the SDK simulations record a line per call, and a reused string with room to
// spare makes that free of allocations. Text is escaped; bytes that are not UTF-8 become
// U+FFFD, so a bad name never makes a line unreadable.
#include <string>
#include <string_view>

namespace blob {

class JsonLineWriter {
public:
    // Starts an object in `out` (cleared first).
    explicit JsonLineWriter(std::string& out);

    JsonLineWriter& Key(std::string_view key);
    JsonLineWriter& String(std::string_view value);
    JsonLineWriter& Int(long long value);
    JsonLineWriter& Number(double value);
    JsonLineWriter& Bool(bool value);
    // A value that is JSON text already (a dumped object, say), copied as it is.
    JsonLineWriter& Raw(std::string_view json);
    // A nested object or array; Key first inside an object.
    JsonLineWriter& BeginObject();
    JsonLineWriter& EndObject();
    JsonLineWriter& BeginArray();
    JsonLineWriter& EndArray();
    // Closes the outer object; the line is then whole.
    void End();

    JsonLineWriter& Field(std::string_view key, std::string_view value) { return Key(key).String(value); }
    JsonLineWriter& Field(std::string_view key, const char* value) { return Key(key).String(value); }
    JsonLineWriter& Field(std::string_view key, int value) { return Key(key).Int(value); }
    JsonLineWriter& Field(std::string_view key, bool value) { return Key(key).Bool(value); }

private:
    void Separate();
    std::string& m_out;
    bool m_needComma = false;
};

}  // namespace blob
