#pragma once
// The named pictures of the UI: every SVG (or PNG) of a folder rasterised once into the
// shared atlas. Nine-slice borders come from `slices.json` in the same folder, measured
// on the icons' 128-unit drawing ({"rounded": 64} keeps half of each side as corner).
#include <map>
#include <string>
#include <string_view>

#include "engine/text/TextureAtlas.h"
#include "engine/ui/UiSprite.h"

namespace blob {

class SpriteLibrary {
public:
    explicit SpriteLibrary(TextureAtlas& atlas) : m_atlas(&atlas) {}

    // Loads every *.svg and *.png of `folder`, SVGs rasterised `pixelSize` pixels tall.
    // Returns how many loaded; a file that fails is logged and skipped.
    int LoadFolder(const std::string& folder, int pixelSize);
    // Adds a picture from RGBA pixels (tests, generated pictures).
    const UiSprite* Add(const std::string& name, const unsigned char* rgba, int width, int height, int stride);
    // Nine-slice borders in pixels (left, bottom, right, top); false for an unknown name.
    bool SetBorder(std::string_view name, Vector4 border);

    const UiSprite* Find(std::string_view name) const;
    // Find, logging once per missing name.
    const UiSprite* Get(std::string_view name) const;
    // The plain white picture for untextured quads.
    const UiSprite& White();
    std::size_t Count() const { return m_sprites.size(); }
    const std::map<std::string, UiSprite, std::less<>>& All() const { return m_sprites; }

private:
    bool LoadFile(const std::string& path, const std::string& name, int pixelSize);
    void LoadSlices(const std::string& folder, int pixelSize);

    TextureAtlas* m_atlas;
    std::map<std::string, UiSprite, std::less<>> m_sprites;
    mutable std::map<std::string, bool, std::less<>> m_reportedMissing;
    UiSprite m_white;
};

}  // namespace blob
