/*
 * Holds a texture's pixels in main memory and copies them to GL only when it is bound. The factory
 * functions and Update touch just the memory copy, so they make no GL calls; Bind creates the GL
 * texture on first use and uploads what is pending. That is the whole image while m_dirty is set,
 * otherwise the one rectangle that gathers the Update calls since the last Bind. Bind needs a
 * current GL context, and so does destroying a texture that has been bound.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace blob {

// Sizes below 1 are raised to 1 and the pixels start at zero, so there is at least one texel to
// upload.
Texture::Texture(int width, int height, Format format, Options options)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format), m_options(options) {
    m_pixels.assign(std::size_t(m_width) * m_height * (format == Format::RGBA8 ? 4 : 1), 0);
}

Texture::~Texture() {
    if (m_handle) glDeleteTextures(1, &m_handle);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* pixels, Options options) {
    std::shared_ptr<Texture> t(new Texture(width, height, Format::RGBA8, options));
    // The sizes are checked again because the buffer was made from the raised ones: for width 0 it
    // holds a column of texels that the caller's block doesn't have. The texture then stays
    // zeroed.
    if (pixels && width > 0 && height > 0) std::memcpy(t->m_pixels.data(), pixels, t->m_pixels.size());
    return t;
}

std::shared_ptr<Texture> Texture::FromAlpha(int width, int height, const std::uint8_t* coverage, Options options) {
    // One byte per texel, uploaded as GL_R8, so a shader finds the coverage in the red channel.
    std::shared_ptr<Texture> t(new Texture(width, height, Format::Alpha8, options));
    if (coverage && width > 0 && height > 0) std::memcpy(t->m_pixels.data(), coverage, t->m_pixels.size());
    return t;
}

namespace {

// Takes ownership of `loaded` and frees it whether or not the conversion works.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& path, Texture::Options options) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("texture '{}': cannot convert to RGBA: {}", path, SDL_GetError());
        return nullptr;
    }
    // A surface row may be padded, with pitch larger than w * 4, while FromPixels expects rows
    // without gaps, so they are packed one by one.
    std::vector<std::uint8_t> rows(std::size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(rows.data() + std::size_t(y) * rgba->w * 4, static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    auto t = Texture::FromPixels(rgba->w, rgba->h, rows.data(), options);
    SDL_FreeSurface(rgba);
    t->SetName(path);
    return t;
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path, Options options) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("texture '{}' could not be loaded: {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, path, options);
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::string& path, int width, int height, Options options) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Error("svg '{}' could not be opened: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, height);
    // The sized SVG loader leaves the stream open, so it is closed here for success and failure
    // alike.
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Error("svg '{}' could not be rasterised: {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(loaded, path, options);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::uint8_t white[4] = {255, 255, 255, 255};
    static std::shared_ptr<Texture> t = [] {
        auto w = FromPixels(1, 1, white, Options{false, true});
        w->SetName("white");
        return w;
    }();
    return t;
}

const std::shared_ptr<Texture>& Texture::SoftDot() {
    static std::shared_ptr<Texture> t = [] {
        constexpr int N = 32;
        std::vector<std::uint8_t> px(N * N * 4);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Maps texel centres to the range -1 to 1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the dot is symmetric.
                const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is 1 up to d = 2/3 and reaches 0 at d = 1; halfway, at 5/6, it is about
                // 0.5. The corners lie beyond 1 and are clamped to 0.
                const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);  // solid core, soft rim
                std::uint8_t* p = &px[(y * N + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
            }
        auto dot = FromPixels(N, N, px.data());
        dot->SetName("soft dot");
        return dot;
    }();
    return t;
}

// Expects `pixels` in the texture's own format with rows tightly packed. A block that sticks out
// on any side is dropped whole, not clipped.
void Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    const int bpp = m_format == Format::RGBA8 ? 4 : 1;
    if (!pixels || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width || y + height > m_height) {
        Log::Error("Texture::Update: block {}x{} at ({}, {}) is outside the {}x{} texture; ignored", width, height, x, y,
                   m_width, m_height);
        return;
    }
    for (int row = 0; row < height; ++row)
        std::memcpy(&m_pixels[(std::size_t(y + row) * m_width + x) * bpp], pixels + std::size_t(row) * width * bpp,
                    std::size_t(width) * bpp);
    // X1 <= X0 means nothing is pending, so the block becomes the rectangle. Otherwise the
    // rectangle grows to cover both: x ranges 0..4 and 10..12 become 0..12, and the texels between
    // are simply sent again from m_pixels.
    if (m_dirtyX1 <= m_dirtyX0) {
        m_dirtyX0 = x, m_dirtyY0 = y, m_dirtyX1 = x + width, m_dirtyY1 = y + height;
        return;
    }
    m_dirtyX0 = std::min(m_dirtyX0, x), m_dirtyY0 = std::min(m_dirtyY0, y);
    m_dirtyX1 = std::max(m_dirtyX1, x + width), m_dirtyY1 = std::max(m_dirtyY1, y + height);
}

unsigned Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!m_handle) {
        glGenTextures(1, &m_handle);
        glBindTexture(GL_TEXTURE_2D, m_handle);
        const GLint filter = m_options.linear ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = m_options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // GL's default minifying filter expects mipmaps. None are made here, so without this
        // setting the texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    } else {
        glBindTexture(GL_TEXTURE_2D, m_handle);
    }
    const GLenum format = m_format == Format::RGBA8 ? GL_RGBA : GL_RED;
    if (m_dirty) {
        // Rows are stored top first; texture coordinate v = 0 is the top row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, m_format == Format::RGBA8 ? GL_RGBA8 : GL_R8, m_width, m_height, 0, format,
                     GL_UNSIGNED_BYTE, m_pixels.data());
        m_dirty = false;
        // The full upload already contained every pending block. Resetting the X pair is enough to
        // mark the rectangle empty.
        m_dirtyX0 = m_dirtyX1 = 0;
    } else if (m_dirtyX1 > m_dirtyX0) {
        const std::size_t bpp = m_format == Format::RGBA8 ? 4 : 1;
        // Rows are packed to the byte: at the default alignment of 4, GL would take a 5-texel
        // Alpha8 row to be 8 bytes long.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The block's rows lie m_width texels apart in m_pixels, not the block's own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_dirtyX0, m_dirtyY0, m_dirtyX1 - m_dirtyX0, m_dirtyY1 - m_dirtyY0, format,
                        GL_UNSIGNED_BYTE, &m_pixels[(std::size_t(m_dirtyY0) * m_width + m_dirtyX0) * bpp]);
        // Row length is context-wide state; left set, it would skew later uploads, including the
        // full one above, which relies on 0.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        m_dirtyX0 = m_dirtyX1 = 0;
    }
    return m_handle;
}

}  // namespace blob
