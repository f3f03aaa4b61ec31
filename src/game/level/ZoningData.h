#pragma once
// One visual theme of the play field: what the walls and the background are drawn with.
#include <string>

#include "engine/render/Material.h"

struct ZoningData {
    std::string name;
    blob::MaterialRef WallMaterial;
    blob::MaterialRef BackgroundMaterial;
};
