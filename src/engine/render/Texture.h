#pragma once
// A 2D texture. The pixels are kept on the CPU and uploaded when the renderer first binds
// the texture, so textures can be made (and tested) with no GL context at all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace blob {

struct TextureOptions {
    bool linear = true;   // bilinear filtering, else nearest
    bool repeat = false;  // wrap (tiled lines) instead of clamping
};

class Texture {
public:
    enum class Format { RGBA8, Alpha8 };  // Alpha8: one coverage byte per pixel (glyph atlases)
    using Options = TextureOptions;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // `pixels` holds width*height*4 bytes (RGBA, first row at the top), or null for a
    // transparent texture. Never fails for sizes above zero.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* pixels, Options options);
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* pixels) {
        return FromPixels(width, height, pixels, Options{});
    }
    static std::shared_ptr<Texture> FromAlpha(int width, int height, const std::uint8_t* coverage, Options options = {});
    // PNG, SVG, ... through SDL2_image; null with a log line when the file is missing or bad.
    static std::shared_ptr<Texture> Load(const std::string& path, Options options = {});
    // SVG rasterised to the given pixel size (aspect kept by the file's own view box).
    static std::shared_ptr<Texture> LoadSvg(const std::string& path, int width, int height, Options options = {});

    // Built-in textures, made once: plain white, and a soft round dot for particles.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& SoftDot();

    // Replaces a block of pixels (same format as the texture); uploaded at the next bind,
    // only the blocks changed since the last one (glyphs added to a big atlas stay cheap).
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    const Options& GetOptions() const { return m_options; }
    const std::vector<std::uint8_t>& Pixels() const { return m_pixels; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // --- renderer side (needs a current GL context)
    unsigned Bind(int unit) const;  // uploads if needed, returns the GL name

private:
    Texture(int width, int height, Format format, Options options);

    int m_width, m_height;
    Format m_format;
    Options m_options;
    std::vector<std::uint8_t> m_pixels;
    std::string m_name;
    mutable unsigned m_handle = 0;
    mutable bool m_dirty = true;  // the whole texture is to be sent
    mutable int m_dirtyX0 = 0, m_dirtyY0 = 0, m_dirtyX1 = 0, m_dirtyY1 = 0;  // a block to send; empty when x1 <= x0
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace blob
