#pragma once
// The named pictures of the UI: every SVG (or PNG) of a folder rasterised once into the
// shared atlas. Nine-slice borders come from `slices.json` in the same folder
// ({"rounded": 48} gives a 48 px border on every side, at the loaded size).
#include <map>
#include <string>
#include <string_view>

#include "engine/text/TextureAtlas.h"
#include "engine/ui/Sprite.h"

namespace blob {

class SpriteLibrary {
public:
    explicit SpriteLibrary(TextureAtlas& atlas) : m_atlas(&atlas) {}

    // Loads every *.svg and *.png of `folder`, SVGs rasterised `pixelSize` pixels tall.
    // Returns how many loaded; a file that fails is logged and skipped.
    int LoadFolder(const std::string& folder, int pixelSize);
    // Adds a picture from RGBA pixels (tests, generated pictures).
    const Sprite* Add(const std::string& name, const unsigned char* rgba, int width, int height, int stride);

    const Sprite* Find(std::string_view name) const;
    // Find, logging once per missing name.
    const Sprite* Get(std::string_view name) const;
    // The plain white picture for untextured quads.
    const Sprite& White();
    std::size_t Count() const { return m_sprites.size(); }
    const std::map<std::string, Sprite, std::less<>>& All() const { return m_sprites; }

private:
    bool LoadFile(const std::string& path, const std::string& name, int pixelSize);
    void LoadSlices(const std::string& folder, int pixelSize);

    TextureAtlas* m_atlas;
    std::map<std::string, Sprite, std::less<>> m_sprites;
    mutable std::map<std::string, bool, std::less<>> m_reportedMissing;
    Sprite m_white;
};

}  // namespace blob
