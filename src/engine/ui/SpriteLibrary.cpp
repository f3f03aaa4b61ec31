/*
 * Loads pictures into the shared atlas and keeps their regions, sizes and borders by name. A
 * folder load sorts the files, decodes each to RGBA and hands it to Add, which copies, bleeds and
 * writes the pixels. Slice borders are read last because they attach to sprites already stored.
 * Lookups then go through Find, or through Get when a missing name should be logged.
 */
#include "engine/ui/SpriteLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace blob {

namespace {

// Transparent pixels take the colour of their opaque neighbours, so that bilinear
// sampling at a picture's edge fades its own colour out instead of a dark fringe.
void BleedEdges(std::vector<unsigned char>& px, int w, int h) {
    std::vector<unsigned char> src;
    // Each pass carries colour one pixel further, so two passes reach two pixels out from the
    // visible edge.
    for (int pass = 0; pass < 2; ++pass) {
        // Reading from a copy keeps pixels filled in this pass from feeding their neighbours in
        // the same pass.
        src = px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                if (src[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const unsigned char* q = &src[(static_cast<std::size_t>(ny) * w + nx) * 4];
                        // Transparent black counts as having no colour and would darken the
                        // average. Transparent pixels that do have a colour count, which lets the
                        // second pass build on the first.
                        if (q[3] == 0 && (q[0] | q[1] | q[2]) == 0) continue;
                        r += q[0], g += q[1], b += q[2], ++n;
                    }
                // Only the colour is written and alpha stays 0, so the picture's shape does not
                // change. Neighbours with red 200 and 100 give 150.
                if (n > 0) p[0] = static_cast<unsigned char>(r / n), p[1] = static_cast<unsigned char>(g / n), p[2] = static_cast<unsigned char>(b / n);
            }
    }
}

}  // namespace

const UiSprite* SpriteLibrary::Add(const std::string& name, const unsigned char* rgba, int width, int height, int stride) {
    UiSprite s;
    s.name = name;
    s.size = {float(width), float(height)};
    s.region = m_atlas->Allocate(width, height);
    // Without a region nothing is stored, and an existing sprite of that name is left as it was.
    if (!s.region.Valid()) return nullptr;
    std::vector<unsigned char> px(static_cast<std::size_t>(width) * height * 4);
    // Source rows may be padded, so they are copied one by one into a tightly packed buffer, which
    // BleedEdges expects and can change without touching the caller's pixels.
    for (int y = 0; y < height; ++y) std::memcpy(&px[static_cast<std::size_t>(y) * width * 4], rgba + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4);
    BleedEdges(px, width, height);
    m_atlas->Write(s.region, px.data(), width * 4);
    // Map entries do not move when others are added, so the returned pointer stays good; adding
    // the same name again overwrites the sprite behind it.
    return &(m_sprites[name] = std::move(s));
}

bool SpriteLibrary::LoadFile(const std::string& path, const std::string& name, int pixelSize) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Warn("sprites: cannot open '{}': {}", path, SDL_GetError());
        return false;
    }
    const bool svg = std::filesystem::path(path).extension() == ".svg";
    // SVGs take a separate call because they are rasterised at a chosen height, with width 0
    // leaving the width to follow the proportions. PNGs keep their own size. The 0 passed after
    // the stream leaves closing it to the line below.
    SDL_Surface* loaded = svg ? IMG_LoadSizedSVG_RW(rw, 0, pixelSize) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!loaded) {
        Log::Warn("sprites: '{}' is not a picture SDL_image can read: {}", path, IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    const bool ok = Add(name, static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch) != nullptr;
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return ok;
}

void SpriteLibrary::LoadSlices(const std::string& folder, int pixelSize) {
    std::ifstream in(folder + "/slices.json");
    // The slice file is optional, so its absence is not logged.
    if (!in) return;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const JsonResult<nlohmann::json> parsed = JsonRecord::Parse(text);
    const nlohmann::json& j = parsed.Value();
    if (!j.is_object()) {
        Log::Warn("sprites: {}/slices.json is not a JSON object ({}); pictures are drawn unsliced", folder,
                  parsed ? j.type_name() : parsed.Error());
        return;
    }
    for (const auto& [name, value] : j.items()) {
        auto it = m_sprites.find(name);
        if (it == m_sprites.end() || !value.is_number()) continue;
        // A value of 64 with pictures 96 pixels tall gives 64 / 128 * 96 = 48 pixels on every
        // side.
        const float b = value.get<float>() / 128.0f * float(pixelSize);  // borders are given on a 128-unit drawing
        it->second.border = {b, b, b, b};
    }
}

int SpriteLibrary::LoadFolder(const std::string& folder, int pixelSize) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension();
        if (ext == ".svg" || ext == ".png") files.push_back(entry.path());
    }
    if (ec) {
        Log::Warn("sprites: cannot list '{}': {}", folder, ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());  // same atlas layout on every run
    int loaded = 0;
    // The sprite name is the file name without its extension, so of two files sharing a stem the
    // later in sort order replaces the earlier.
    for (const auto& f : files) loaded += LoadFile(f.string(), f.stem().string(), pixelSize) ? 1 : 0;
    LoadSlices(folder, pixelSize);
    return loaded;
}

bool SpriteLibrary::SetBorder(std::string_view name, Vector4 border) {
    auto it = m_sprites.find(name);
    if (it == m_sprites.end()) return false;
    it->second.border = border;
    return true;
}

const UiSprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

const UiSprite* SpriteLibrary::Get(std::string_view name) const {
    const UiSprite* s = Find(name);
    // The emplace succeeds only the first time a name is missing, which limits the warning to one
    // per name even when widgets ask every frame.
    if (!s && m_reportedMissing.emplace(std::string(name), true).second) Log::Warn("sprites: no picture named '{}'", name);
    return s;
}

const UiSprite& SpriteLibrary::White() {
    // Filled in on first use; later calls find a valid region and return the same sprite.
    if (!m_white.region.Valid()) {
        m_white.name = "white";
        m_white.region = m_atlas->White();
        m_white.size = {4, 4};
    }
    return m_white;
}

}  // namespace blob
