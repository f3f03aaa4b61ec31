#pragma once
// RGBA pages on the CPU that glyphs and icons are packed into, so that a whole screen of
// UI draws from one texture. Regions are packed on shelves and never freed; a full page
// opens the next one. The renderer re-uploads a page when its version changes.
#include <cstdint>
#include <vector>

namespace blob {

struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left of the page
    bool Valid() const { return page >= 0; }
};

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048, int padding = 2);

    int PageSize() const { return m_pageSize; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const std::uint8_t* Pixels(int page) const { return m_pages[page].pixels.data(); }
    // Grows each time a page's pixels change.
    std::uint32_t Version(int page) const { return m_pages[page].version; }

    // A region of w x h pixels; invalid when the size does not fit a page at all.
    AtlasRegion Allocate(int w, int h);
    // Copies RGBA rows (`stride` bytes apart) into a region.
    void Write(const AtlasRegion& r, const std::uint8_t* rgba, int stride);
    // Writes an 8-bit coverage mask as white with that alpha (glyphs).
    void WriteCoverage(const AtlasRegion& r, const std::uint8_t* mask, int pitch);
    // The block of a page written since the last call (empty when none); clears it.
    bool TakeDirty(int page, AtlasRegion& block);
    // A small opaque white region for untextured quads; made on first use.
    const AtlasRegion& White();

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
        std::uint32_t version = 1;
        int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // empty when x1 <= x0
    };
    void MarkDirty(Page& page, const AtlasRegion& r);
    bool TryPlace(Page& page, int w, int h, AtlasRegion& out, int pageIndex);

    int m_pageSize;
    int m_padding;
    std::vector<Page> m_pages;
    AtlasRegion m_white;
};

}  // namespace blob
