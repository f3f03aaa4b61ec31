#include "engine/json/JsonRecord.h"

#include <fmt/format.h>

namespace blob {

JsonResult<nlohmann::json> JsonRecord::Parse(std::string_view text) {
    try {
        return JsonResult<nlohmann::json>::Success(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const nlohmann::json::exception& e) {
        return JsonResult<nlohmann::json>::Failure(e.what());
    } catch (const std::exception& e) {  // out of memory on absurd input: still the caller's to handle
        return JsonResult<nlohmann::json>::Failure(fmt::format("cannot parse: {}", e.what()));
    }
}

std::string JsonRecord::NotAnObject(const nlohmann::json& found) {
    return fmt::format("expected a JSON object, found {}", found.type_name());
}

}  // namespace blob
