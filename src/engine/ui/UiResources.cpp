/*
 * Finds the assets folder, loads fonts and icons into one shared atlas, and mirrors atlas pages
 * into GPU textures on demand. The first call to Get does the loading. PageTexture sends what has
 * changed up to that moment, so it belongs after the frame's glyphs are packed.
 */
#include "engine/ui/UiResources.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace blob {

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary. Where it can't be read, the error code overload
    // gives an empty path instead of throwing.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::string UiResources::AssetRoot() {
    if (const char* env = std::getenv("BLOBMERGE_ASSETS"); env && *env) return env;
    const auto dir = ExecutableDir();
    // A candidate counts only if it contains "fonts". For /a/build/game this tries
    // /a/build/assets, then /a/assets.
    for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "fonts")) return candidate.string();
    return "assets";
}

// The font and the sprites are built on the atlas, so it must stay declared before them: members
// are constructed in declaration order.
UiResources::UiResources() : m_atlas(2048, 2), m_font(m_atlas), m_sprites(m_atlas) {
    const std::string root = AssetRoot();
    m_font.AddFace(root + "/fonts/latin.ttf");
    m_font.AddFace(root + "/fonts/cjk.ttc");
    const int icons = m_sprites.LoadFolder(root + "/icons", ICON_PIXELS);
    m_sprites.White();
    Log::Info("ui: {} font faces, {} icons from {}", m_font.FaceCount(), icons, root);
}

const Texture* UiResources::PageTexture(int page) {
    if (page < 0 || page >= m_atlas.PageCount()) return nullptr;
    if (m_pageTextures.size() < static_cast<std::size_t>(m_atlas.PageCount())) m_pageTextures.resize(m_atlas.PageCount());
    auto& texture = m_pageTextures[page];
    const int size = m_atlas.PageSize();
    AtlasRegion dirty;
    if (!texture) {
        texture = Texture::FromPixels(size, size, m_atlas.Pixels(page));
        texture->SetName("ui atlas " + std::to_string(page));
        // The whole page was just uploaded, so the pending region is taken and dropped; otherwise
        // the next call would send it again.
        m_atlas.TakeDirty(page, dirty);
    } else if (m_atlas.TakeDirty(page, dirty)) {
        // Atlas rows are a full page wide, so the block is first packed into tight rows of four
        // bytes per pixel. On a page 2048 wide, a block at x 10, y 5 starts at byte (5 * 2048 +
        // 10) * 4 = 41000.
        m_uploadScratch.resize(static_cast<std::size_t>(dirty.width) * dirty.height * 4);
        for (int row = 0; row < dirty.height; ++row)
            std::memcpy(&m_uploadScratch[static_cast<std::size_t>(row) * dirty.width * 4],
                        m_atlas.Pixels(page) + (static_cast<std::size_t>(dirty.y + row) * size + dirty.x) * 4,
                        static_cast<std::size_t>(dirty.width) * 4);
        texture->Update(dirty.x, dirty.y, dirty.width, dirty.height, m_uploadScratch.data());
    }
    return texture.get();
}

UiResources& UiResources::Get() {
    static UiResources resources;
    return resources;
}

}  // namespace blob
