/*
 * Turns a settings record into JSON text by letting the record visit a writer that stores each
 * field under its name.
 */
#include "ports/RemoteSettingsClass.h"

#include <nlohmann/json.hpp>

namespace Hypercasual::Core {

namespace {

class JsonFieldWriter final : public RemoteSettingsFields {
public:
    // The ordered object keeps keys in the order VisitFields names them.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    void Field(std::string_view name, bool& value) override { out[std::string(name)] = value; }
    void Field(std::string_view name, std::int32_t& value) override { out[std::string(name)] = value; }
    void Field(std::string_view name, float& value) override { out[std::string(name)] = value; }
    void Field(std::string_view name, std::string& value) override { out[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<std::string>& value) override { out[std::string(name)] = value; }
    void Field(std::string_view name, std::vector<std::int32_t>& value) override { out[std::string(name)] = value; }
};

}  // namespace

// The record is not const because VisitFields hands out references that a reader may assign
// through; this writer only copies from them.
std::string RemoteSettingsToJson(RemoteSettingsClass& record) {
    JsonFieldWriter writer;
    record.VisitFields(writer);
    return writer.out.dump();
}

}  // namespace Hypercasual::Core
