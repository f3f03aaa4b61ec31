/*
 * Turns a name or a platform into one of the fixed quality presets.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace blob {

RenderQuality RenderQuality::ByName(const std::string& name) {
    std::string n = name;
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values, for which it is undefined.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (n == "high") return High();
    if (n == "medium") return Medium();
    if (n == "low") return Low();
    Log::Warn("render quality '{}' is unknown (High, Medium, Low); using High", name);
    return High();
}

RenderQuality RenderQuality::ForPlatform(RuntimePlatform platform) { return IsMobile(platform) ? Medium() : High(); }

}  // namespace blob
