/*
 * Turns label markup into a flat list of text and sprite spans, each with its colour. Parse scans
 * for tags, ParseTag changes the colour stack or yields a sprite, and AddText and AddSpan write
 * the result over the caller's old spans. Anything that is not a valid tag stays in the text as
 * written.
 */
#include "engine/text/RichText.h"

#include <cctype>

namespace blob {

namespace {

// Takes #RRGGBB or #RRGGBBAA and leaves `out` alone on failure. For #FF000080 the colour is FF0000
// and the alpha 128/255, about 0.5.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    out = hex.size() == 6 ? Color::FromHex(value) : Color::FromHex(value >> 8, float(value & 0xff) / 255.0f);
    return true;
}

// name="x", name='x' or name=x; the whole attribute list must be just that.
bool ParseSpriteName(std::string_view attrs, std::string& name) {
    while (!attrs.empty() && attrs.front() == ' ') attrs.remove_prefix(1);
    while (!attrs.empty() && attrs.back() == ' ') attrs.remove_suffix(1);
    constexpr std::string_view key = "name=";
    if (attrs.substr(0, key.size()) != key) return false;
    attrs.remove_prefix(key.size());
    if (!attrs.empty() && (attrs.front() == '"' || attrs.front() == '\'')) {
        // A lone quote is its own first and last character, so the length is checked too.
        if (attrs.size() < 2 || attrs.back() != attrs.front()) return false;
        attrs = attrs.substr(1, attrs.size() - 2);
    }
    // A quote or space left inside means further attributes followed, so the tag is refused.
    if (attrs.empty() || attrs.find_first_of("\"' ") != std::string_view::npos) return false;
    name.assign(attrs);
    return true;
}

}  // namespace

// Spans are written over the ones `out` already holds, so a label laid out again with
// texts of the same shape keeps its strings' storage (a relayout allocated every time).
void RichText::AddSpan(RichSpan::Kind kind, std::string_view text, const Color& color, std::vector<RichSpan>& out,
                       std::size_t& used) {
    // `used` counts the spans written in this pass; those beyond it are leftovers from an earlier
    // one.
    if (used < out.size()) {
        RichSpan& s = out[used];
        s.kind = kind;
        s.text.assign(text);
        s.color = color;
    } else {
        out.push_back({kind, std::string(text), color});
    }
    ++used;
}

// Extends the previous span when the colour is unchanged: "a<color=#FF0000></color>b" gives the
// single white span "ab".
void RichText::AddText(std::string_view text, const Color& color, std::vector<RichSpan>& out, std::size_t& used) {
    if (text.empty()) return;
    if (used > 0 && out[used - 1].kind == RichSpan::Kind::Text && out[used - 1].color == color) {
        out[used - 1].text.append(text);
        return;
    }
    AddSpan(RichSpan::Kind::Text, text, color, out, used);
}

bool RichText::ParseTag(std::string_view tag, std::vector<Color>& colors, std::vector<RichSpan>& out) {
    if (tag == "/color") {
        // The bottom entry is the default white and must stay, since colors.back() is read without
        // a check.
        if (colors.size() <= 1) return false;  // a stray closing tag is shown as text
        colors.pop_back();
        return true;
    }
    if (tag.substr(0, 6) == "color=") {
        Color c;
        if (!ParseHexColor(tag.substr(6), c)) return false;
        colors.push_back(c);
        return true;
    }
    if (tag.substr(0, 7) == "sprite ") {
        RichSpan span{RichSpan::Kind::Sprite, {}, colors.back()};
        if (!ParseSpriteName(tag.substr(7), span.text)) return false;
        span.color = Color::White();  // pictures keep their own colours
        out.push_back(std::move(span));
        return true;
    }
    return false;
}

void RichText::Parse(std::string_view markup, std::vector<RichSpan>& out) {
    static thread_local std::vector<Color> colors;
    static thread_local std::vector<RichSpan> tagged;
    colors.assign(1, Color::White());
    std::size_t used = 0;
    std::size_t textStart = 0, i = 0;
    while (i < markup.size()) {
        const std::size_t close = markup[i] == '<' ? markup.find('>', i + 1) : std::string_view::npos;
        // A '<' with no '>' after it, or with another '<' coming first, is plain text: in
        // "a<b<color=#FF0000>" only the second one opens a tag.
        if (close == std::string_view::npos || markup.find('<', i + 1) < close) {
            ++i;
            continue;
        }
        // Copied before ParseTag can push or pop, because the text ahead of the tag belongs to the
        // old colour.
        const Color before = colors.back();
        tagged.clear();
        if (ParseTag(markup.substr(i + 1, close - i - 1), colors, tagged)) {
            AddText(markup.substr(textStart, i - textStart), before, out, used);
            for (const RichSpan& t : tagged) AddSpan(t.kind, t.text, t.color, out, used);
            textStart = i = close + 1;
        } else {
            // textStart stays put, so the rejected tag becomes part of the next text span.
            ++i;
        }
    }
    AddText(markup.substr(textStart), colors.back(), out, used);
    // Drops leftover spans when this markup needs fewer than the last one did.
    out.resize(used);
}

// Sprites add nothing to the result, while malformed tags remain in it just as Parse would show
// them.
std::string RichText::StripTags(std::string_view markup) {
    std::vector<RichSpan> spans;
    Parse(markup, spans);
    std::string plain;
    for (const RichSpan& s : spans)
        if (s.kind == RichSpan::Kind::Text) plain += s.text;
    return plain;
}

}  // namespace blob
