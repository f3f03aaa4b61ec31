#pragma once
// Writes records as compact JSON text (one line, no white space), members in the order the
// record declares them. Numbers are written with std::to_chars, so a float comes out as
// the shortest text that reads back to the same float (0.1f is "0.1", not
// 0.10000000149011612); numbers JSON cannot hold (NaN, infinities) are written as null.
// Text that is not valid UTF-8 gets U+FFFD in place of the bad bytes instead of failing.
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/JsonFields.h"

namespace blob {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : m_out(out) {}

    template <class T> void operator()(std::string_view name, const T& field) {
        m_out += m_members++ == 0 ? '{' : ',';
        WriteString(m_out, name);
        m_out += ':';
        Write(m_out, field);
    }

    template <class T> static void Write(std::string& out, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out += v ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Write(out, static_cast<std::underlying_type_t<T>>(v));
        } else if constexpr (std::is_integral_v<T>) {
            char text[24];
            out.append(text, std::to_chars(text, text + sizeof text, v).ptr);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            WriteNumber(out, v);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            WriteString(out, v);
        } else if constexpr (IsVector<T>::value) {
            out += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ',';
                first = false;
                Write<typename T::value_type>(out, e);
            }
            out += ']';
        } else if constexpr (IsStringMap<T>::value) {
            out += '{';
            bool first = true;
            for (const auto& [key, e] : v) {
                if (!first) out += ',';
                first = false;
                WriteString(out, key);
                out += ':';
                Write(out, e);
            }
            out += '}';
        } else if constexpr (JsonRecordFor<T, JsonWriter>) {
            JsonWriter writer(out);
            // Fields is one member for both directions; the writer only reads through it.
            VisitJsonFields(writer, const_cast<T&>(v));
            writer.Close();
        } else {
            static_assert(sizeof(T) == 0, "this type cannot be written as JSON: give it a Fields member");
        }
    }

    static void WriteString(std::string& out, std::string_view text);
    static void WriteNumber(std::string& out, float f);
    static void WriteNumber(std::string& out, double d);

private:
    template <class T> struct IsVector : std::false_type {};
    template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
    template <class T> struct IsStringMap : std::false_type {};
    template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

    void Close() { m_out += m_members == 0 ? "{}" : "}"; }

    std::string& m_out;
    int m_members = 0;
};

}  // namespace blob
