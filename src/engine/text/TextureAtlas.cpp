/*
 * Packs small images into large square RGBA pages and records which part of each page has changed.
 * Allocate reserves a rectangle through TryPlace, opening a page when none has room; Write or
 * WriteCoverage then fills it. Both writers end in MarkDirty, which raises the page's version and
 * grows its dirty box, and TakeDirty hands that box out and empties it.
 */
#include "engine/text/TextureAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace blob {

TextureAtlas::TextureAtlas(int pageSize, int padding) : m_pageSize(pageSize), m_padding(padding) {}

// Padding is added to the size before the search: with a padding of 2, a 20x10 image takes a 22x12
// cell and its region starts one pixel inside. A shelf up to 24 high is then used directly, while
// a taller one is used only if the page has no room for a new shelf.
bool TextureAtlas::TryPlace(Page& page, int w, int h, AtlasRegion& out, int pageIndex) {
    const int pw = w + m_padding, ph = h + m_padding;
    // Best-fitting existing shelf: the lowest one that is tall enough, to waste little.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= ph && s.x + pw <= m_pageSize && (!best || s.height < best->height)) best = &s;
    // A much taller shelf would waste its height; open a new one if there is room.
    if ((!best || best->height > ph * 2) && page.nextY + ph <= m_pageSize) {
        page.shelves.push_back({page.nextY, ph, 0});
        page.nextY += ph;
        // Taken afresh, since push_back may have moved the shelves.
        best = &page.shelves.back();
    }
    if (!best) return false;
    out = {pageIndex, best->x + m_padding / 2, best->y + m_padding / 2, w, h};
    best->x += pw;
    return true;
}

// Earlier pages are tried first, so their remaining gaps still get filled. The size check up front
// means that an empty page can hold the region, so the last TryPlace succeeds.
AtlasRegion TextureAtlas::Allocate(int w, int h) {
    AtlasRegion r;
    if (w <= 0 || h <= 0 || w + m_padding > m_pageSize || h + m_padding > m_pageSize) {
        Log::Warn("atlas: a {}x{} region does not fit a {} px page", w, h, m_pageSize);
        return r;
    }
    for (int i = 0; i < PageCount(); ++i)
        if (TryPlace(m_pages[i], w, h, r, i)) return r;
    Page& page = m_pages.emplace_back();
    page.pixels.assign(static_cast<std::size_t>(m_pageSize) * m_pageSize * 4, 0);
    TryPlace(page, w, h, r, PageCount() - 1);
    return r;
}

// An invalid region is ignored, so the result of a failed Allocate may be passed on. `stride` is
// in bytes and may exceed width * 4 when the source rows are padded.
void TextureAtlas::Write(const AtlasRegion& r, const std::uint8_t* rgba, int stride) {
    if (!r.Valid()) return;
    Page& page = m_pages[r.page];
    for (int row = 0; row < r.height; ++row) {
        std::uint8_t* dst = &page.pixels[(static_cast<std::size_t>(r.y + row) * m_pageSize + r.x) * 4];
        std::memcpy(dst, rgba + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(r.width) * 4);
    }
    MarkDirty(page, r);
}

void TextureAtlas::WriteCoverage(const AtlasRegion& r, const std::uint8_t* mask, int pitch) {
    if (!r.Valid()) return;
    Page& page = m_pages[r.page];
    for (int row = 0; row < r.height; ++row) {
        std::uint8_t* dst = &page.pixels[(static_cast<std::size_t>(r.y + row) * m_pageSize + r.x) * 4];
        // The offset is signed, so a negative pitch steps backwards through memory from the first
        // row.
        const std::uint8_t* src = mask + static_cast<std::ptrdiff_t>(row) * pitch;
        for (int col = 0; col < r.width; ++col) {
            dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = 255;
            dst[col * 4 + 3] = src[col];
        }
    }
    MarkDirty(page, r);
}

// Keeps one bounding box per page: writes at x 0 to 10 and 100 to 110 give 0 to 110, including the
// untouched pixels between.
void TextureAtlas::MarkDirty(Page& page, const AtlasRegion& r) {
    ++page.version;
    if (page.dirtyX1 <= page.dirtyX0) {
        page.dirtyX0 = r.x, page.dirtyY0 = r.y, page.dirtyX1 = r.x + r.width, page.dirtyY1 = r.y + r.height;
        return;
    }
    page.dirtyX0 = std::min(page.dirtyX0, r.x);
    page.dirtyY0 = std::min(page.dirtyY0, r.y);
    page.dirtyX1 = std::max(page.dirtyX1, r.x + r.width);
    page.dirtyY1 = std::max(page.dirtyY1, r.y + r.height);
}

bool TextureAtlas::TakeDirty(int page, AtlasRegion& block) {
    Page& p = m_pages[page];
    if (p.dirtyX1 <= p.dirtyX0) return false;
    block = {page, p.dirtyX0, p.dirtyY0, p.dirtyX1 - p.dirtyX0, p.dirtyY1 - p.dirtyY0};
    // Equal x edges are enough to mark the box empty, and the next MarkDirty then sets all four
    // edges.
    p.dirtyX0 = p.dirtyX1 = 0;
    return true;
}

const AtlasRegion& TextureAtlas::White() {
    if (!m_white.Valid()) {
        m_white = Allocate(4, 4);
        std::vector<std::uint8_t> white(4 * 4 * 4, 255);
        Write(m_white, white.data(), 16);
    }
    return m_white;
}

}  // namespace blob
