#pragma once
// UTF-8 decoding for text layout. Malformed bytes decode as U+FFFD so a bad string shows
// a replacement box instead of breaking the label.
#include <string>
#include <string_view>
#include <vector>

namespace blob::Utf8 {

// Decodes one code point at `i` and advances `i` past it.
char32_t Next(std::string_view s, std::size_t& i);
// Appends every code point of `s` to `out`.
void Decode(std::string_view s, std::vector<char32_t>& out);
void Append(std::string& out, char32_t cp);

// Scripts that may break a line between any two characters.
bool IsIdeographic(char32_t cp);
bool IsSpace(char32_t cp);

}  // namespace blob::Utf8
