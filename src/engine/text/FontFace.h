#pragma once
// One typeface from a font file: FreeType rasterises its glyphs, HarfBuzz shapes runs of
// it (kerning, ligatures, marks). Metrics and advances are in ems so that layout does not
// depend on the pixel size a glyph is later drawn at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace blob {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // index of its first code point in the shaped run
    float advance = 0;          // ems
    float offsetX = 0, offsetY = 0;
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // pixels from the pen to the bitmap's left edge / top edge (up)
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

class FontFace {
public:
    // Null (with `error` set) when the file is missing or not a font.
    static std::unique_ptr<FontFace> Load(const std::string& path, int faceIndex, std::string* error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& FamilyName() const { return m_family; }
    bool HasGlyph(char32_t cp) const;
    float Ascender() const { return m_ascender; }    // ems above the baseline
    float Descender() const { return m_descender; }  // ems below (negative)
    float LineHeight() const { return m_lineHeight; }

    // Shapes `count` code points as one run; appends to `out`.
    void Shape(const char32_t* codepoints, std::size_t count, std::vector<ShapedGlyph>& out) const;
    // Rasterises a glyph at a pixel size, optionally as an outline ring `outlinePx` wide.
    bool Rasterise(std::uint32_t glyph, int pixelSize, float outlinePx, GlyphBitmap& out) const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> m;
    std::string m_family;
    float m_ascender = 0.8f, m_descender = -0.2f, m_lineHeight = 1.2f;
};

}  // namespace blob
