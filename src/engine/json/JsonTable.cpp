/*
 * Turns a flat JSON object into a sorted key-to-text map and back, leaving parsing to JsonRecord
 * and escaping to JsonWriter.
 */
#include "engine/json/JsonTable.h"

#include <fmt/format.h>

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonWriter.h"

namespace blob {

JsonResult<JsonTable::Table> JsonTable::Read(std::string_view text) {
    JsonResult<nlohmann::json> parsed = JsonRecord::Parse(text);
    if (!parsed) return JsonResult<Table>::Failure(parsed.Error());
    const nlohmann::json& object = parsed.Value();
    if (!object.is_object())
        return JsonResult<Table>::Failure(fmt::format("expected a JSON object, found {}", object.type_name()));
    Table table;
    std::vector<std::string> issues;
    for (const auto& [key, value] : object.items()) {
        // The dump is the JSON spelling, so 3 becomes "3" and true becomes "true"; Write then
        // emits both as quoted strings.
        if (value.is_string()) table.emplace(key, value.get<std::string>());
        else if (value.is_number() || value.is_boolean()) table.emplace(key, value.dump());
        else issues.push_back(fmt::format("{}: expected text, found {}", key, value.type_name()));
    }
    // Skipped members still give a successful result, so callers must look at Issues() to notice
    // them.
    return JsonResult<Table>::Success(std::move(table), std::move(issues));
}

std::string JsonTable::Write(const Table& table) {
    std::string text;
    JsonWriter::Write(text, table);
    return text;
}

}  // namespace blob
