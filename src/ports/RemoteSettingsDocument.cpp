/*
 * Reads a JSON settings text once and fills settings records from it on request. Parse and Load
 * both end in ReadTopLevel, which picks out the SDK's own settings by key and keeps the other
 * objects as text under their record names. Apply parses such a text again and lets the record
 * visit a JsonFieldReader, which assigns the values of the right type and logs the rest.
 */
#include "ports/RemoteSettingsDocument.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace Hypercasual::Core {

namespace {

using nlohmann::json;

// Leaves `out` untouched when it returns false. 2147483647 is taken, 2147483648 is refused rather
// than wrapped.
bool ReadInt(const json& j, std::int32_t& out) {
    if (!j.is_number_integer()) return false;  // also false for 2.5 and for true
    // The parser stores integers without a minus sign as unsigned. They are compared as unsigned,
    // because a value above the 64-bit signed range would turn negative if it were read as int64
    // first.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// Writes each field the object names, when its value has the field's type. A value is
// taken whole or not at all: an array with one bad element keeps the default array.
class JsonFieldReader final : public RemoteSettingsFields {
public:
    // Holds a reference and two views, so the object, the record name and the source text must
    // outlive the reader.
    JsonFieldReader(const json& object, std::string_view record, std::string_view source)
        : m_object(object), m_record(record), m_source(source) {}

    void Field(std::string_view name, bool& value) override {
        if (const json* j = Find(name)) Take(name, j->is_boolean(), [&] { value = j->get<bool>(); }, "a boolean");
    }
    void Field(std::string_view name, std::int32_t& value) override {
        if (const json* j = Find(name)) {
            // ReadInt fills the local while the arguments of Take are evaluated, before the lambda
            // runs; `value` changes only when the whole check has passed.
            std::int32_t v = 0;
            Take(name, ReadInt(*j, v), [&] { value = v; }, "a 32-bit integer");
        }
    }
    void Field(std::string_view name, float& value) override {
        // Whole numbers count too: 3 is read as 3.0.
        if (const json* j = Find(name)) Take(name, j->is_number(), [&] { value = j->get<float>(); }, "a number");
    }
    void Field(std::string_view name, std::string& value) override {
        if (const json* j = Find(name)) Take(name, j->is_string(), [&] { value = j->get<std::string>(); }, "a string");
    }
    void Field(std::string_view name, std::vector<std::string>& value) override {
        const json* j = Find(name);
        if (!j) return;
        bool ok = j->is_array();
        // An empty array passes the check and replaces the default list with an empty one.
        if (ok)
            for (const json& e : *j) ok = ok && e.is_string();
        Take(name, ok, [&] { value = j->get<std::vector<std::string>>(); }, "an array of strings");
    }
    void Field(std::string_view name, std::vector<std::int32_t>& value) override {
        const json* j = Find(name);
        if (!j) return;
        std::vector<std::int32_t> parsed;
        bool ok = j->is_array();
        if (ok) {
            for (const json& e : *j) {
                std::int32_t v = 0;
                // After the first bad element ReadInt is no longer called and zeros are pushed:
                // [1, "x", 3] gives 1, 0, 0. That does no harm, since `parsed` is dropped when
                // `ok` is false.
                ok = ok && ReadInt(e, v);
                parsed.push_back(v);
            }
        }
        Take(name, ok, [&] { value = std::move(parsed); }, "an array of 32-bit integers");
    }

    // Every key of the object that no field claimed.
    void ReportUnknown() const {
        // Meaningful only after VisitFields has run, because the known names are gathered by the
        // Field calls.
        for (const auto& [key, _] : m_object.items())
            if (!m_known.count(key))
                blob::Log::Warn("remote settings {}: {} has no field '{}'; ignored", m_source, m_record, key);
    }

private:
    const json* Find(std::string_view name) {
        // Noted before the lookup, so that a field with a value of the wrong type is reported once
        // by Take and not again as unknown.
        m_known.emplace(name);
        auto it = m_object.find(std::string(name));
        return it == m_object.end() ? nullptr : &*it;
    }
    template <class Fn>
    void Take(std::string_view name, bool typeOk, Fn&& assign, const char* expected) {
        if (typeOk) {
            assign();
            return;
        }
        // The Field methods come here only after Find has found the name, so at() does not throw.
        blob::Log::Warn("remote settings {}: {}.{} must be {}, got {}; the default stays", m_source, m_record, name,
                        expected, m_object.at(std::string(name)).dump());
    }

    const json& m_object;
    std::string_view m_record;
    std::string_view m_source;
    std::set<std::string, std::less<>> m_known;
};

}  // namespace

RemoteSettingsDocument RemoteSettingsDocument::Parse(std::string_view text, std::string_view source) {
    RemoteSettingsDocument doc;
    doc.m_source = std::string(source);
    // m_source is set first because ReadTopLevel names it in its log lines.
    doc.ReadTopLevel(blob::JsonRecord::Parse(text));
    return doc;
}

RemoteSettingsDocument RemoteSettingsDocument::Load(const std::string& path) {
    // No path is a normal case: nothing is logged and the source keeps the name "defaults".
    if (path.empty()) return {};
    RemoteSettingsDocument doc;
    doc.m_source = path;
    doc.ReadTopLevel(blob::JsonRecord::ParseFile(path));
    return doc;
}

void RemoteSettingsDocument::ReadTopLevel(const blob::JsonResult<json>& parsed) {
    if (!parsed) {
        blob::Log::Error("remote settings {}: {}; every record keeps its defaults", m_source, parsed.Error());
        return;
    }
    const json& root = parsed.Value();
    if (!root.is_object()) {
        blob::Log::Error("remote settings {}: not a JSON object but {}; every record keeps its defaults", m_source,
                         root.type_name());
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (key == "initDelaySeconds") {
            // Null empties the optional, while a missing key leaves the default in place. A value
            // such as -1 or "1" is logged and changes nothing.
            if (value.is_null()) m_initDelaySeconds.reset();
            else if (value.is_number() && value.get<double>() >= 0) m_initDelaySeconds = value.get<double>();
            else blob::Log::Warn("remote settings {}: initDelaySeconds must be a number >= 0 or null, got {}; using {}",
                                 m_source, value.dump(), DEFAULT_INIT_DELAY_SECONDS);
        } else if (key == "chinaBuild" || key == "privacyConsentApplies") {
            bool& target = key == "chinaBuild" ? m_chinaBuild : m_privacyConsentApplies;
            if (value.is_boolean()) target = value.get<bool>();
            else blob::Log::Warn("remote settings {}: {} must be a boolean, got {}", m_source, key, value.dump());
        } else if (key == "sdkVersion") {
            if (value.is_string()) m_sdkVersion = value.get<std::string>();
            else blob::Log::Warn("remote settings {}: sdkVersion must be a string, got {}", m_source, value.dump());
        } else if (value.is_object()) {
            // Only the shape is checked here. Field names and types can be judged only by the
            // record itself, when Apply runs.
            m_records[key] = value.dump();
        } else {
            blob::Log::Warn("remote settings {}: '{}' is neither an SDK setting nor a record object; ignored", m_source,
                            key);
        }
    }
    // The record names are only known when a record asks, so list what the file overrides:
    // a misspelt name shows up here instead of being silently ignored.
    if (!m_records.empty()) {
        std::string names;
        for (const auto& entry : m_records) names += (names.empty() ? "" : ", ") + entry.first;
        blob::Log::Info("remote settings {}: overrides for {}", m_source, names);
    }
}

// A record without an object in the settings is left as it is. The document does not change, so
// the same settings can be applied to many records or repeatedly.
void RemoteSettingsDocument::Apply(RemoteSettingsClass& record) const {
    auto it = m_records.find(record.RemoteSettingsName());
    if (it == m_records.end()) return;
    // Kept as text written from a document that was read whole, so it parses again.
    const json object = blob::JsonRecord::Parse(it->second).Value();
    JsonFieldReader reader(object, it->first, m_source);
    record.VisitFields(reader);
    reader.ReportUnknown();
}

}  // namespace Hypercasual::Core
