/*
 * Converts between UTF-8 bytes and code points and sorts characters into the classes that line
 * breaking needs. Decode calls Next until the input is used up, and Append does the reverse for
 * one code point.
 */
#include "engine/text/Utf8.h"

namespace blob::Utf8 {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// `i` must be inside the string. At least one byte is consumed whatever it holds, which guarantees
// that Decode ends. For E2 82 AC the lead byte gives 2, and the two continuation bytes extend it
// to 0x82 and then 0x20AC.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i++]);
    if (c0 < 0x80) return c0;
    int extra = 0;
    char32_t cp = 0;
    if ((c0 & 0xE0) == 0xC0) { extra = 1; cp = c0 & 0x1F; }
    else if ((c0 & 0xF0) == 0xE0) { extra = 2; cp = c0 & 0x0F; }
    else if ((c0 & 0xF8) == 0xF0) { extra = 3; cp = c0 & 0x07; }
    else return REPLACEMENT;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded next by itself: C3 41 gives U+FFFD
        // and then "A".
        if (i >= s.size() || !IsContinuation(static_cast<unsigned char>(s[i]))) return REPLACEMENT;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 is caught here: it decodes to 0, below the 0x80 minimum for two bytes.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
    return cp;
}

void Decode(std::string_view s, std::vector<char32_t>& out) {
    std::size_t i = 0;
    while (i < s.size()) out.push_back(Next(s, i));
}

// The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsIdeographic(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF)     // CJK radicals, kana, unified ideographs
           || (cp >= 0xAC00 && cp <= 0xD7AF)  // Hangul syllables
           || (cp >= 0xF900 && cp <= 0xFAFF)  // compatibility ideographs
           || (cp >= 0xFF00 && cp <= 0xFFEF)  // full-width forms
           || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Line feeds are not included; the layout turns them into breaks itself.
bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

}  // namespace blob::Utf8
