#pragma once
// Vertex attribute locations shared by every shader in assets/shaders (bound before
// linking, so shaders need no layout qualifiers). Internal to the renderer.
namespace blob::gl {

enum Attrib : unsigned {
    A_POSITION = 0,
    A_NORMAL = 1,
    A_UV = 2,
    A_COLOR = 3,
    A_BONES = 4,
    A_WEIGHTS = 5,
    I_MODEL = 6,      // 6..9: per-instance model matrix columns
    I_COLOR = 10,     // per-instance colour
    I_EMISSION = 11,  // per-instance emission colour
    I_EXTRA = 12,     // x: first bone in the bone texture, y: outline width in pixels
    A_SLOT = 13,      // texture slot (dynamic and UI batches), + 8 for coverage textures
    A_CLIP = 14,      // UI clip rectangle in pixels (x0, y0, x1, y1)
    I_COLOR2 = 15,    // per-instance second colour ("_RootColor": fur shells)
};

inline constexpr const char* ATTRIB_NAMES[] = {
    "a_Position", "a_Normal", "a_UV", "a_Color", "a_Bones", "a_Weights", "i_Model", nullptr, nullptr, nullptr,
    "i_Color", "i_Emission", "i_Extra", "a_Slot", "a_Clip", "i_Color2"};

inline constexpr int TEXTURE_SLOTS = 8;  // textures one batched draw may sample

}  // namespace blob::gl
