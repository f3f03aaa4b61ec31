#pragma once
// Plain records to and from JSON text. A record lists its members once (see JsonFields.h):
//
//     std::string text = JsonRecord::Write(state);            // {"blobsInfo":[...],"isInTransition":false}
//     JsonResult<GameState> read = JsonRecord::Read<GameState>(text);
//     if (!read) Log::Error("saved field unreadable: {}", read.Error());
//     for (const auto& issue : read.Issues()) Log::Warn("saved field: {}", issue);
//
// Reading never throws: malformed text, or text that is not an object, is a failed result
// with a message; members of the wrong type are issues and the caller decides what to do.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonResult.h"
#include "engine/json/JsonWriter.h"

namespace blob {

class JsonRecord {
public:
    // Deepest nesting of arrays and objects accepted (the top-level value is 1). Our own
    // documents need a handful; deeper text is refused before it is parsed, since writing
    // or walking a value recurses once per level and outside text could exhaust the stack.
    static constexpr int MAX_DEPTH = 64;

    // Parses any JSON text up to MAX_DEPTH deep. Every reader of text from outside the
    // program (files, the store, settings) goes through here. The error names the line and
    // column where reading stopped.
    static JsonResult<nlohmann::json> Parse(std::string_view text);

    // Largest file ParseFile reads: far above any document of ours, far below what would
    // take seconds and gigabytes to parse.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // Parse of a file's text. Only a regular file of at most `maxBytes` is read: a FIFO, a
    // device such as /dev/zero or a folder fails at once with a message instead of hanging.
    static JsonResult<nlohmann::json> ParseFile(const std::string& path, std::size_t maxBytes = MAX_FILE_BYTES);

    // One line, members in declared order: {"size":3,"positions":[{"x":0.1,"y":-2.5,"z":0}]}
    template <class T> static std::string Write(const T& record) {
        std::string text;
        JsonWriter::Write(text, record);
        return text;
    }

    // A fresh T{} with the members found in the text; absent members keep T's defaults.
    template <class T> static JsonResult<T> Read(std::string_view text) {
        JsonResult<nlohmann::json> parsed = Parse(text);
        if (!parsed) return JsonResult<T>::Failure(parsed.Error());
        return FromJson<T>(parsed.Value());
    }

    template <class T> static JsonResult<T> FromJson(const nlohmann::json& object) {
        if (!object.is_object()) return JsonResult<T>::Failure(NotAnObject(object));
        T record{};
        std::vector<std::string> issues = ReadInto(object, record);
        return JsonResult<T>::Success(std::move(record), std::move(issues));
    }

    // Lays the members found in `object` over `record` (settings over their defaults) and
    // returns the issues; a non-object changes nothing and is one issue.
    template <class T> static std::vector<std::string> ReadInto(const nlohmann::json& object, T& record) {
        std::vector<std::string> issues;
        if (!object.is_object()) {
            issues.push_back(NotAnObject(object));
            return issues;
        }
        JsonReader reader(object, issues);
        VisitJsonFields(reader, record);
        return issues;
    }

private:
    static std::string NotAnObject(const nlohmann::json& found);
};

}  // namespace blob
