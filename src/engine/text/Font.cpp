/*
 * Keeps an ordered list of faces and a cache of the glyphs drawn from them. The index FaceFor
 * returns goes back into Glyph, where a miss is rasterised into one reused scratch bitmap, copied
 * to the atlas and remembered.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace blob {

bool Font::AddFace(const std::string& path, int faceIndex) {
    std::string error;
    auto face = FontFace::Load(path, faceIndex, &error);
    if (!face) {
        Log::Error("font: {}; labels fall back to the faces already loaded", error);
        return false;
    }
    m_faces.push_back(std::move(face));
    return true;
}

std::uint8_t Font::FaceFor(char32_t cp) const {
    for (std::size_t i = 0; i < m_faces.size(); ++i)
        if (m_faces[i]->HasGlyph(cp)) return static_cast<std::uint8_t>(i);
    return 0;
}

const GlyphEntry& Font::Glyph(std::uint8_t face, std::uint32_t glyph, int pixelSize, float outlinePx) {
    pixelSize = std::clamp(pixelSize, 2, 512);
    const auto outlineQ = static_cast<std::uint64_t>(std::lround(std::max(0.0f, outlinePx) * 4.0f)) & 0xfff;
    // Face, outline, size and glyph id occupy separate bits. The outline counts in quarter pixels,
    // so 1.3 px becomes 5 and is drawn as 1.25, sharing its entry with nearby widths.
    const std::uint64_t key = (std::uint64_t(face) << 56) | (outlineQ << 44) | (std::uint64_t(pixelSize) << 32) | glyph;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end()) return it->second;
    GlyphEntry entry;
    if (face < m_faces.size() && m_faces[face]->Rasterise(glyph, pixelSize, float(outlineQ) / 4.0f, m_scratch) &&
        m_scratch.width > 0 && m_scratch.height > 0) {
        entry.region = m_atlas->Allocate(m_scratch.width, m_scratch.height);
        m_atlas->WriteCoverage(entry.region, m_scratch.coverage.data(), m_scratch.width);
        entry.left = m_scratch.left;
        entry.top = m_scratch.top;
    }
    // Blank and failed glyphs are stored too, with a default region, so they are not rasterised
    // again.
    return m_glyphs.emplace(key, entry).first->second;
}

}  // namespace blob
