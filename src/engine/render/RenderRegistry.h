#pragma once
// The live (active and enabled) cameras, lights and renderers, kept by the components
// themselves as they are enabled and disabled, so the renderer never searches the scene.
#include <algorithm>
#include <vector>

namespace blob {

class Camera;
class Light;
class Renderer;

class RenderRegistry {
public:
    static std::vector<Camera*>& Cameras() { static std::vector<Camera*> v; return v; }
    static std::vector<Light*>& Lights() { static std::vector<Light*> v; return v; }
    static std::vector<Renderer*>& Renderers() {
        // Room for a full field's bodies, labels and drops: growing in play allocates.
        static std::vector<Renderer*> v = [] {
            std::vector<Renderer*> r;
            r.reserve(RENDERERS_RESERVED);
            return r;
        }();
        return v;
    }
    static constexpr std::size_t RENDERERS_RESERVED = 2048;

    template <class T> static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T> static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace blob
