#pragma once
// The 2D screen-space quad batch that user-interface drawing goes through.
//
//   Coordinates  drawable pixels, origin at the bottom-left, y up (as pointer events).
//   Order        painter's order: later quads cover earlier ones.
//   Textures     any texture per quad (null: plain white). One draw call samples up to
//                eight textures, so a new draw starts only when a ninth distinct texture
//                appears in a run; Alpha8 textures (glyph atlases) are read as coverage
//                with white colour, so text and images mix in the same draw.
//   Clipping     PushClip/PopClip nest (each clip is intersected with the one outside);
//                quads wholly outside are dropped on the CPU, partly visible ones are cut
//                per pixel, and a clip change never breaks a batch.
//   Colour       straight (not premultiplied) alpha, multiplied with the texture.
//
// Two ways in, both drawn after the 3D scene of the frame, on top of it:
//   * a UiDrawSource registered with AddSource has DrawUi(batch) called at render time,
//     in increasing `order` (then registration order);
//   * anything may add quads to RenderSystem::Ui() during the frame's updates; those come
//     before the sources' quads.
// A texture passed in must stay alive until the frame has been rendered.
// The batch is plain CPU data: it can be filled and inspected without a GL context.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace blob {

class Texture;
class UiBatch;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // (x, y) is the bottom-left corner
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < XMax() && p.y < YMax(); }
};

class UiDrawSource {
public:
    virtual ~UiDrawSource();
    virtual void DrawUi(UiBatch& batch) = 0;
};

class UiBatch {
public:
    static constexpr int TEXTURES_PER_DRAW = 8;
    static constexpr std::size_t MAX_QUADS_PER_DRAW = 16384;  // 16-bit indices

    // --- adding quads
    // `uv` = (u0, v0, u1, v1): u0, v0 at the rect's top-left, u1, v1 at its bottom-right
    // (texture rows are stored top first).
    void AddRect(const UiRect& rect, const Color& color, const Texture* texture = nullptr,
                 const Vector4& uv = Vector4(0, 0, 1, 1));
    // Any four corners (bottom-left, bottom-right, top-right, top-left for an upright
    // quad), with a texture coordinate and a colour per corner: rotated widgets, gradients.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color colors[4], const Texture* texture);
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const Texture* texture);
    // One colour packed as bytes R, G, B, A (low byte first), as UI draw lists keep it.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], std::uint32_t rgba, const Texture* texture);

    void PushClip(const UiRect& rect);
    void PopClip();
    bool HasClip() const { return !m_clips.empty(); }
    const UiRect& CurrentClip() const;  // the whole screen when none is pushed

    // Set by the renderer each frame before the sources run.
    void SetScreenSize(Vector2 pixels) { m_screen = pixels; }
    Vector2 ScreenSize() const { return m_screen; }

    // --- sources
    static void AddSource(UiDrawSource* source, int order = 0);
    static void RemoveSource(UiDrawSource* source);
    void CollectSources();  // calls DrawUi of every source

    // --- what the renderer reads
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        float slot;      // texture slot in the draw, +8 for a coverage (Alpha8) texture
        float clip[4];   // x0, y0, x1, y1 in pixels
    };
    struct Draw {
        std::uint32_t firstQuad = 0, quadCount = 0;
        const Texture* textures[TEXTURES_PER_DRAW] = {};
        int textureCount = 0;
    };
    std::size_t QuadCount() const { return m_vertices.size() / 4; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    // Splits the quads into draws and writes each vertex's texture slot. Call once after
    // the last quad of the frame; Draws() then holds the result.
    void Finish();
    const std::vector<Draw>& Draws() const { return m_draws; }
    void Clear();  // forgets the quads, the clips and the draws; keeps the buffers

private:
    void PushQuad(const Vector2 corners[4], const Vector2 uvs[4], const std::uint8_t colors[4][4], const Texture* texture);
    std::vector<Vertex> m_vertices;
    std::vector<const Texture*> m_quadTextures;  // one per quad
    std::vector<UiRect> m_clips;
    std::vector<Draw> m_draws;
    Vector2 m_screen{1080, 1920};
    mutable UiRect m_fullScreen;
};

}  // namespace blob
