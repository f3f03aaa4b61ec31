#pragma once
// Key-to-text tables (language tables, word lists by key): one JSON object from key to text.
// Read tolerantly: numbers and true/false are taken as their text, other values (null,
// arrays, objects) are left out and reported as issues. Text that is not an object fails.
#include <map>
#include <string>
#include <string_view>

#include "engine/json/JsonResult.h"

namespace blob {

class JsonTable {
public:
    // std::less<> so a lookup by std::string_view needs no copy of the key.
    using Table = std::map<std::string, std::string, std::less<>>;

    static JsonResult<Table> Read(std::string_view text);
    static std::string Write(const Table& table);
};

}  // namespace blob
