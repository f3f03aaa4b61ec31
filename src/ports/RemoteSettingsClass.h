#pragma once
// Marks a record that the publisher SDK can fill from its remote settings. A record names
// itself (the key of its object in the settings) and lists its public fields, in
// declaration order, to whoever reads or writes it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Hypercasual::Core {

class RemoteSettingsFields {
public:
    virtual ~RemoteSettingsFields() = default;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::int32_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::int32_t>& value) = 0;
};

class RemoteSettingsClass {
public:
    virtual ~RemoteSettingsClass() = default;
    // The record type's name, e.g. "AbTestConfig".
    virtual std::string_view RemoteSettingsName() const = 0;
    virtual void VisitFields(RemoteSettingsFields& fields) = 0;
};

// The record as one line of JSON, for logs.
std::string RemoteSettingsToJson(RemoteSettingsClass& record);

}  // namespace Hypercasual::Core
