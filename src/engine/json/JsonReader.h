#pragma once
// Reads record fields from a parsed JSON object, tolerantly: members in any order, unknown
// members ignored, missing members leave the field as it is, and a member of the wrong type
// (or a number that does not fit the field) also leaves it and adds one line to `issues`.
// Reading recurses only as deep as the record types do, never as deep as the text.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonFields.h"

namespace blob {

class JsonReader {
public:
    // Where a value sits in the document, spelled out only when an issue needs it.
    struct Path {
        const Path* parent = nullptr;
        std::string_view member;  // empty for an array element
        std::size_t index = 0;
        std::string ToString() const;
    };

    JsonReader(const nlohmann::json& object, std::vector<std::string>& issues, const Path* at = nullptr)
        : m_object(object), m_issues(&issues), m_at(at) {}

    template <class T> void operator()(std::string_view name, T& field) {
        const auto it = m_object.find(name);
        if (it == m_object.end()) return;
        const Path at{m_at, name};
        Read(*it, field, at);
    }

    template <class T> void Read(const nlohmann::json& j, T& out, const Path& at) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
            else Mismatch(at, "true or false", j);
        } else if constexpr (std::is_enum_v<T>) {
            auto raw = static_cast<std::underlying_type_t<T>>(out);
            Read(j, raw, at);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out, at);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) Mismatch(at, "a number", j);
            else if (!FitsFloat(j.get<double>())) OutOfRange(at, j);
            else out = static_cast<float>(j.get<double>());
        } else if constexpr (std::is_same_v<T, double>) {
            if (j.is_number()) out = j.get<double>();
            else Mismatch(at, "a number", j);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_string()) out = j.get_ref<const std::string&>();
            else Mismatch(at, "a string", j);
        } else if constexpr (IsVector<T>::value) {
            ReadArray(j, out, at);
        } else if constexpr (IsStringMap<T>::value) {
            ReadMap(j, out, at);
        } else if constexpr (JsonRecordFor<T, JsonReader>) {
            if (!j.is_object()) return Mismatch(at, "an object", j);
            JsonReader nested(j, *m_issues, &at);
            VisitJsonFields(nested, out);
        } else {
            static_assert(sizeof(T) == 0, "this type cannot be read from JSON: give it a Fields member");
        }
    }

private:
    template <class T> struct IsVector : std::false_type {};
    template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class T> struct IsStringMap : std::false_type {};
    template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

    template <class T> void ReadInteger(const nlohmann::json& j, T& out, const Path& at) {
        if (j.is_number_unsigned()) Assign(j.get<std::uint64_t>(), out, at, j);
        else if (j.is_number_integer()) Assign(j.get<std::int64_t>(), out, at, j);
        else if (j.is_number_float() && IsWholeNumber(j.get<double>()))
            Assign(static_cast<std::int64_t>(j.get<double>()), out, at, j);  // 3.0 or 3e0 is still 3
        else Mismatch(at, "an integer", j);
    }
    template <class From, class T> void Assign(From v, T& out, const Path& at, const nlohmann::json& j) {
        if (std::in_range<T>(v)) out = static_cast<T>(v);
        else OutOfRange(at, j);
    }

    template <class T> void ReadArray(const nlohmann::json& j, T& out, const Path& at) {
        if (!j.is_array()) return Mismatch(at, "an array", j);
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};  // a wrong element stays in place as its default
            Read(j[i], item, Path{&at, {}, i});
            out.push_back(std::move(item));
        }
    }

    template <class T> void ReadMap(const nlohmann::json& j, T& out, const Path& at) {
        if (!j.is_object()) return Mismatch(at, "an object", j);
        out.clear();
        for (const auto& [key, value] : j.items()) {
            typename T::mapped_type item{};
            Read(value, item, Path{&at, key});
            out.insert_or_assign(key, std::move(item));
        }
    }

    static bool IsWholeNumber(double d);
    static bool FitsFloat(double d);
    void Mismatch(const Path& at, std::string_view expected, const nlohmann::json& found);
    void OutOfRange(const Path& at, const nlohmann::json& found);

    const nlohmann::json& m_object;
    std::vector<std::string>* m_issues;
    const Path* m_at;
};

}  // namespace blob
