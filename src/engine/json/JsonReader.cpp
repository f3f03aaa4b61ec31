#include "engine/json/JsonReader.h"

#include <cmath>
#include <fmt/format.h>

namespace blob {

std::string JsonReader::Path::ToString() const {
    std::vector<const Path*> chain;
    for (const Path* p = this; p; p = p->parent) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& p = **it;
        if (p.member.empty()) {
            text += fmt::format("[{}]", p.index);
            continue;
        }
        if (!text.empty()) text += '.';
        text += p.member;
    }
    return text;
}

bool JsonReader::IsWholeNumber(double d) {
    // Below 2^53 every double that equals its truncation is an exact integer.
    return std::abs(d) < 9007199254740992.0 && std::trunc(d) == d;
}

bool JsonReader::FitsFloat(double d) {
    // Anything below the midpoint between the largest float and 2^128 rounds to a finite float.
    return std::isfinite(d) && std::abs(d) < 0x1.ffffffp127;
}

void JsonReader::Mismatch(const Path& at, std::string_view expected, const nlohmann::json& found) {
    m_issues->push_back(fmt::format("{}: expected {}, found {}", at.ToString(), expected, found.type_name()));
}

void JsonReader::OutOfRange(const Path& at, const nlohmann::json& found) {
    m_issues->push_back(fmt::format("{}: {} does not fit the field", at.ToString(), found.dump()));
}

}  // namespace blob
