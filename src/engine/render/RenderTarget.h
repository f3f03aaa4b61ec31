#pragma once
// The offscreen frame the renderer draws into: colour + depth/stencil, optionally
// multisampled, resolved into a plain colour texture that screenshots read and the window
// is filled from. Internal to the renderer; needs a current GL context.
#include <cstdint>
#include <vector>

namespace blob {

class RenderTarget {
public:
    ~RenderTarget();
    // Re-creates the buffers when the size or sample count changed.
    void Ensure(int width, int height, int samples);
    void BindForDrawing() const;
    // Resolves the multisampled frame (if any) into the plain one.
    void Resolve() const;
    // Copies the resolved frame into the bound-to-zero framebuffer, scaled to its size.
    void BlitToScreen(int screenWidth, int screenHeight) const;
    // The resolved frame, top row first, RGBA.
    bool Read(std::vector<std::uint8_t>& rgba) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }

private:
    void Release();
    int m_width = 0, m_height = 0, m_samples = 0;
    unsigned m_msFbo = 0, m_msColor = 0, m_msDepth = 0;   // multisampled, when samples > 1
    unsigned m_fbo = 0, m_color = 0, m_depth = 0;         // resolved (drawn into directly without MSAA)
};

}  // namespace blob
