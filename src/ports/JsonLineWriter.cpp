/*
 * Writes JSON straight into the caller's string, which must outlive the writer. Every value passes
 * through Separate, and the single flag m_needComma decides whether a comma goes first. The caller
 * keeps keys, values and nesting in order, as nothing here checks them, and finishes with End.
 */
#include "ports/JsonLineWriter.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace blob {

namespace {

// Length of the well-formed UTF-8 sequence at `s[i]`, or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    // The smallest code point that needs this many bytes; a lower result is an overlong form and
    // is refused, such as E0 80 80, which decodes to 0.
    unsigned min = 0;
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 1F, leaving 3, and the next
    // byte adds 29 to make E9, the letter é.
    unsigned cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

JsonLineWriter::JsonLineWriter(std::string& out) : m_out(out) {
    m_out.clear();
    m_out.push_back('{');
}

// Sets the flag for the next item; Key and the Begin methods clear it again, so nothing follows a
// colon or an opening bracket but the value itself.
void JsonLineWriter::Separate() {
    if (m_needComma) m_out.push_back(',');
    m_needComma = true;
}

JsonLineWriter& JsonLineWriter::Key(std::string_view key) {
    String(key);
    m_out.push_back(':');
    m_needComma = false;
    return *this;
}

JsonLineWriter& JsonLineWriter::String(std::string_view value) {
    Separate();
    m_out.push_back('"');
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(value, i);
            if (n) m_out.append(value.substr(i, n));
            else m_out.append("\xEF\xBF\xBD");
            // A bad byte is skipped alone, so valid text right after it is still read.
            i += n ? n : 1;
            continue;
        }
        if (c == '"' || c == '\\') {
            m_out.push_back('\\');
            m_out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            fmt::format_to(std::back_inserter(m_out), "\\u{:04x}", c);
        } else {
            m_out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    m_out.push_back('"');
    return *this;
}

JsonLineWriter& JsonLineWriter::Int(long long value) {
    Separate();
    fmt::format_to(std::back_inserter(m_out), "{}", value);
    return *this;
}

JsonLineWriter& JsonLineWriter::Number(double value) {
    Separate();
    // JSON has no notation for infinity or NaN.
    if (std::isfinite(value)) fmt::format_to(std::back_inserter(m_out), "{}", value);
    else m_out.append("null");
    return *this;
}

JsonLineWriter& JsonLineWriter::Bool(bool value) {
    Separate();
    m_out.append(value ? "true" : "false");
    return *this;
}

JsonLineWriter& JsonLineWriter::Raw(std::string_view json) {
    Separate();
    m_out.append(json);
    return *this;
}

JsonLineWriter& JsonLineWriter::BeginObject() {
    Separate();
    m_out.push_back('{');
    m_needComma = false;
    return *this;
}

JsonLineWriter& JsonLineWriter::EndObject() {
    m_out.push_back('}');
    // The closed object is itself an item, so whatever follows it needs a comma.
    m_needComma = true;
    return *this;
}

JsonLineWriter& JsonLineWriter::BeginArray() {
    Separate();
    m_out.push_back('[');
    m_needComma = false;
    return *this;
}

JsonLineWriter& JsonLineWriter::EndArray() {
    m_out.push_back(']');
    m_needComma = true;
    return *this;
}

void JsonLineWriter::End() { m_out.push_back('}'); }

}  // namespace blob
