#include "engine/json/JsonWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace blob {

void JsonWriter::WriteString(std::string& out, std::string_view text) {
    // The JSON library's escaping, with its UTF-8 check; saves are rare, the copy is cheap.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// std::to_chars without a format gives the shortest text that reads back to the same value
// of that very type, in whichever of plain or exponent notation is shorter; both are JSON.
// A plain "-0" would read back as the integer 0, so negative zero keeps its point.
void JsonWriter::WriteNumber(std::string& out, float f) {
    if (!std::isfinite(f) || f == 0) {
        out += !std::isfinite(f) ? "null" : std::signbit(f) ? "-0.0" : "0";
        return;
    }
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, f).ptr);
}

void JsonWriter::WriteNumber(std::string& out, double d) {
    if (!std::isfinite(d) || d == 0) {
        out += !std::isfinite(d) ? "null" : std::signbit(d) ? "-0.0" : "0";
        return;
    }
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, d).ptr);
}

}  // namespace blob
