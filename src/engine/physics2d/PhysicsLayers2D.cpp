/*
 * Keeps 32 layer names and a 32-row bit matrix in static storage, where bit b of row a is set when
 * layers a and b collide. Names resolve to numbers, numbers to masks, and a change to the matrix
 * is pushed to the fixtures of a world that already exists.
 */
#include "engine/physics2d/PhysicsLayers2D.h"

#include "engine/core/Log.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace blob {

// Looking up an unknown name claims a slot for it, so even a query such as GetMask can use one up.
int PhysicsLayers2D::NameToLayer(std::string_view name) {
    for (int i = 0; i < COUNT; ++i)
        if (s_names[static_cast<std::size_t>(i)] == name) return i;
    // Starts at 1 because slot 0 belongs to the default layer.
    for (int i = 1; i < COUNT; ++i) {
        if (s_names[static_cast<std::size_t>(i)].empty()) {
            s_names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    }
    Log::Error("PhysicsLayers2D: all {} layers are named; '{}' gets none", COUNT, name);
    return -1;
}

std::string_view PhysicsLayers2D::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return s_names[static_cast<std::size_t>(layer)];
}

// Layer 5 gives 1 << 5 = 32; a name that found no slot gives 0, a mask that matches no layer.
std::uint32_t PhysicsLayers2D::GetMask(std::string_view name) {
    const int layer = NameToLayer(name);
    return layer < 0 ? 0u : (1u << layer);
}

bool PhysicsLayers2D::GetIgnoreCollision(int a, int b) { return (CollisionMask(a) & (1u << (b & 31))) == 0; }

// Writes both rows so the matrix stays symmetric. Numbers wrap at 32: layer 33 is treated as layer
// 1.
void PhysicsLayers2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto set = [ignore](std::uint32_t& row, int bit) {
        if (ignore) row &= ~(1u << bit);
        else row |= (1u << bit);
    };
    set(s_matrix[static_cast<std::size_t>(a & 31)], b & 31);
    set(s_matrix[static_cast<std::size_t>(b & 31)], a & 31);
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->RefilterAll();
}

void PhysicsLayers2D::Reset() {
    s_names = {};
    s_names[0] = "Default";
    s_matrix.fill(0xffffffffu);
    if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->RefilterAll();
}

}  // namespace blob
