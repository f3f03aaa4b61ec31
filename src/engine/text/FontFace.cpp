/*
 * Opens one font file twice, as a FreeType face for glyph lookup and bitmaps and as a HarfBuzz
 * font for shaping. Shape turns code points into glyph ids with em-based positions, and Rasterise
 * turns such an id into pixel coverage. Both are const yet work through the shared buffer, glyph
 * slot and pixel size in Impl, so calls on one face must not overlap.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <cstring>

namespace blob {

namespace {

// One FreeType library for the process; faces are few and long-lived.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// Packs the rows tightly, because FreeType's pitch may exceed the width: with width 5 and pitch 8,
// row 2 is read from byte 16 and written at offset 10.
void CopyBitmap(const FT_Bitmap& bm, int left, int top, GlyphBitmap& out) {
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = left;
    out.top = top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row)
        std::memcpy(&out.coverage[static_cast<std::size_t>(row) * out.width], bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch,
                    static_cast<std::size_t>(out.width));
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;  // reused by every Shape call
    float upem = 1000;
    // Zero matches no size in use, so the first Rasterise sets the size.
    mutable int currentPixelSize = 0;
    // Load can give up halfway, so each handle may still be null here.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (stroker) FT_Stroker_Done(stroker);
        if (face) FT_Done_Face(face);
    }
};

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int faceIndex, std::string* error) {
    std::unique_ptr<FontFace> f(new FontFace());
    f->m = std::make_unique<Impl>();
    if (FT_New_Face(Library(), path.c_str(), faceIndex, &f->m->face) != 0) {
        f->m->face = nullptr;
        if (error) *error = "cannot open font '" + path + "'";
        return nullptr;
    }
    FT_Face face = f->m->face;
    if (!FT_IS_SCALABLE(face)) {
        if (error) *error = "font '" + path + "' has no outlines";
        return nullptr;
    }
    FT_Stroker_New(Library(), &f->m->stroker);
    // Shaping in font units (the default scale) keeps advances exact at every size.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    f->m->font = hb_font_create(hbFace);
    // The font holds its own reference to the face, and the face to the blob, so the local
    // references can go now.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    f->m->buffer = hb_buffer_create();
    // Dividing font units by this gives ems: an ascender of 800 at 1000 units per em becomes 0.8.
    f->m->upem = static_cast<float>(face->units_per_EM);
    f->m_family = face->family_name ? face->family_name : "";
    f->m_ascender = float(face->ascender) / f->m->upem;
    f->m_descender = float(face->descender) / f->m->upem;
    f->m_lineHeight = float(face->height) / f->m->upem;
    return f;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t cp) const { return FT_Get_Char_Index(m->face, cp) != 0; }

void FontFace::Shape(const char32_t* codepoints, std::size_t count, std::vector<ShapedGlyph>& out) const {
    hb_buffer_t* buf = m->buffer;
    hb_buffer_clear_contents(buf);
    hb_buffer_add_codepoints(buf, reinterpret_cast<const hb_codepoint_t*>(codepoints), static_cast<int>(count), 0,
                             static_cast<int>(count));
    // Clearing the buffer also dropped direction, script and language, so they are inferred again
    // from each run.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(m->font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    const float inv = 1.0f / m->upem;
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) * inv, float(pos[i].x_offset) * inv,
                       float(pos[i].y_offset) * inv});
}

bool FontFace::Rasterise(std::uint32_t glyph, int pixelSize, float outlinePx, GlyphBitmap& out) const {
    FT_Face face = m->face;
    if (m->currentPixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
        m->currentPixelSize = pixelSize;
    }
    // Embedded bitmaps are refused because the stroker needs an outline to work on.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (outlinePx <= 0) {
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        CopyBitmap(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top, out);
        return true;
    }
    FT_Glyph g = nullptr;
    if (FT_Get_Glyph(face->glyph, &g) != 0) return false;
    // The stroker takes its radius in 1/64 pixel, so 1.25 px becomes 80.
    FT_Stroker_Set(m->stroker, static_cast<FT_Fixed>(outlinePx * 64.0f), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps only the outer border. Each successful step frees its input and replaces g, while a
    // failed one leaves g alone, so the single FT_Done_Glyph below is right either way.
    bool ok = FT_Glyph_StrokeBorder(&g, m->stroker, 0, 1) == 0 && FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
        CopyBitmap(bg->bitmap, bg->left, bg->top, out);
    }
    FT_Done_Glyph(g);
    return ok;
}

}  // namespace blob
