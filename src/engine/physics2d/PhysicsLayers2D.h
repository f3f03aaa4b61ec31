#pragma once
// Named layers (0..31) and which pairs of layers collide. A node's layer number
// (Node::Layer) picks the row of its colliders. Process-wide, like a project setting.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace blob {

class PhysicsLayers2D {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;

    // The layer with this name; a new name takes the first free number (-1 when full).
    static int NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    static std::uint32_t GetMask(std::string_view name);  // bit of a named layer

    static bool GetIgnoreCollision(int a, int b);
    // Symmetric; re-filters every live collider of the current world.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static std::uint32_t CollisionMask(int layer) { return s_matrix[static_cast<std::size_t>(layer & 31)]; }

    // Back to one "Default" layer colliding with everything (tests).
    static void Reset();

private:
    static inline std::array<std::string, COUNT> s_names{"Default"};
    static inline std::array<std::uint32_t, COUNT> s_matrix = [] {
        std::array<std::uint32_t, COUNT> m{};
        m.fill(0xffffffffu);
        return m;
    }();
};

}  // namespace blob
