/*
 * Holds the offscreen frame that a picture is drawn into before it reaches the window or memory.
 * The order is Ensure, BindForDrawing, the draws, Resolve, then BlitToScreen or Read; the last two
 * look only at the single-sample framebuffer, so skipping Resolve would give them stale pixels
 * when multisampling is on. Every step, the destructor included, needs the GL context current.
 */
#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace blob {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    const GLuint fbos[] = {m_msFbo, m_fbo};
    const GLuint rbs[] = {m_msColor, m_msDepth, m_depth};
    // GL ignores the name 0 here, so a set without the multisampled or the plain depth part is
    // released the same way.
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    if (m_color) glDeleteTextures(1, &m_color);
    // Zeroed names make a second Release harmless and make Ensure rebuild.
    m_msFbo = m_msColor = m_msDepth = m_fbo = m_color = m_depth = 0;
}

void RenderTarget::Ensure(int width, int height, int samples) {
    // A window can shrink to size 0, which would leave the framebuffer incomplete.
    width = std::max(1, width), height = std::max(1, height);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // One sample counts as off. Asking for 8 where the GPU offers 4 gives 4.
    samples = samples > 1 ? std::min(samples, int(maxSamples)) : 0;
    // Compared after clamping, so a request above the GPU's limit does not rebuild the frame on
    // every call.
    if (width == m_width && height == m_height && samples == m_samples && m_fbo) return;
    Release();
    m_width = width, m_height = height, m_samples = samples;

    glGenTextures(1, &m_color);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; this texture has none and could not be sampled
    // with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    // Depth is needed here only when drawing goes straight to this framebuffer; with multisampling
    // it receives just the resolved colour.
    if (!samples) {
        glGenRenderbuffers(1, &m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("offscreen frame {}x{} is incomplete", width, height);
    if (samples) {
        glGenFramebuffers(1, &m_msFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_msFbo);
        glGenRenderbuffers(1, &m_msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msColor);
        // Same format and size as the texture, which GLES requires for a multisample resolve.
        // Colour and depth must also share one sample count.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msColor);
        glGenRenderbuffers(1, &m_msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_msDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("multisampled frame {}x{} x{} is incomplete", width, height, samples);
    }
    Log::Info("offscreen frame {}x{}, {} samples", width, height, samples ? samples : 1);
}

void RenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_samples ? m_msFbo : m_fbo);
    glViewport(0, 0, m_width, m_height);
}

void RenderTarget::Resolve() const {
    if (!m_samples) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void RenderTarget::BlitToScreen(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = screenWidth == m_width && screenHeight == m_height;
    // Stretches the frame over the whole window; filtering is needed only when the sizes differ,
    // for example at a render scale of 0.75.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::Read(std::vector<std::uint8_t>& rgba) const {
    if (!m_fbo) return false;
    rgba.resize(std::size_t(m_width) * m_height * 4);
    // glReadPixels cannot read a multisampled framebuffer, so the resolved one is bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; images are stored top row first.
    const std::size_t row = std::size_t(m_width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays.
    for (int y = 0; y < m_height / 2; ++y) {
        std::uint8_t* a = rgba.data() + std::size_t(y) * row;
        std::uint8_t* b = rgba.data() + std::size_t(m_height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return true;
}

}  // namespace blob
