#pragma once
// A font as labels use it: a primary face plus fallback faces tried in order for code
// points the primary lacks (the rounded Latin face, then the CJK face), and the glyph
// bitmaps rasterised so far, packed into a shared atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/TextureAtlas.h"

namespace blob {

struct GlyphEntry {
    AtlasRegion region;          // invalid for empty glyphs (space)
    int left = 0, top = 0;       // bitmap offset from the pen, pixels (top is up)
};

class Font {
public:
    explicit Font(TextureAtlas& atlas) : m_atlas(&atlas) {}

    // Adds a face; the first one added is the primary. False (logged) when it cannot load.
    bool AddFace(const std::string& path, int faceIndex = 0);
    std::size_t FaceCount() const { return m_faces.size(); }
    const FontFace& Face(std::size_t i) const { return *m_faces[i]; }
    const FontFace& Primary() const { return *m_faces.front(); }
    // The face that draws `cp`: the first that has it, or the primary (its missing-glyph box).
    std::uint8_t FaceFor(char32_t cp) const;

    // The glyph at a pixel size (and outline width), rasterised on first use.
    const GlyphEntry& Glyph(std::uint8_t face, std::uint32_t glyph, int pixelSize, float outlinePx = 0);
    TextureAtlas& Atlas() const { return *m_atlas; }
    std::size_t CachedGlyphCount() const { return m_glyphs.size(); }

private:
    TextureAtlas* m_atlas;
    std::vector<std::unique_ptr<FontFace>> m_faces;
    std::unordered_map<std::uint64_t, GlyphEntry> m_glyphs;
    GlyphBitmap m_scratch;
};

}  // namespace blob
