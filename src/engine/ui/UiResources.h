#pragma once
// What every canvas draws with, loaded once per process on first use: the shared atlas,
// the default font (rounded Latin face with the CJK face behind it) and the icons.
// Missing files are logged; labels and images then draw what is available.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextureAtlas.h"
#include "engine/ui/SpriteLibrary.h"

namespace blob {

class Texture;

class UiResources {
public:
    static UiResources& Get();
    // The assets folder: $BLOBMERGE_ASSETS, else "assets" beside the executable or one
    // folder up (tests), else ./assets.
    static std::string AssetRoot();

    TextureAtlas& Atlas() { return m_atlas; }
    Font& DefaultFont() { return m_font; }
    SpriteLibrary& Sprites() { return m_sprites; }
    // The GPU texture of an atlas page, made on first use and brought up to date with
    // what was packed since (only the changed block is re-sent).
    const Texture* PageTexture(int page);

    static constexpr int ICON_PIXELS = 192;  // icons are rasterised this tall

private:
    UiResources();
    TextureAtlas m_atlas;
    Font m_font;
    SpriteLibrary m_sprites;
    std::vector<std::shared_ptr<Texture>> m_pageTextures;
    std::vector<std::uint8_t> m_uploadScratch;
};

}  // namespace blob
