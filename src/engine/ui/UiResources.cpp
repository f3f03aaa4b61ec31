#include "engine/ui/UiResources.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace blob {

namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::string UiResources::AssetRoot() {
    if (const char* env = std::getenv("BLOBMERGE_ASSETS"); env && *env) return env;
    const auto dir = ExecutableDir();
    for (const auto& candidate : {dir / "assets", dir.parent_path() / "assets"})
        if (std::filesystem::is_directory(candidate / "fonts")) return candidate.string();
    return "assets";
}

UiResources::UiResources() : m_atlas(2048, 2), m_font(m_atlas), m_sprites(m_atlas) {
    const std::string root = AssetRoot();
    m_font.AddFace(root + "/fonts/latin.ttf");
    m_font.AddFace(root + "/fonts/cjk.ttc");
    const int icons = m_sprites.LoadFolder(root + "/icons", ICON_PIXELS);
    m_sprites.White();
    Log::Info("ui: {} font faces, {} icons from {}", m_font.FaceCount(), icons, root);
}

UiResources& UiResources::Get() {
    static UiResources resources;
    return resources;
}

}  // namespace blob
