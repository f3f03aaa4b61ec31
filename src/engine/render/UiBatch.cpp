/*
 * Collects screen-space quads in the order they are added and splits them into draw calls. AddRect
 * and the AddQuad forms all end in PushQuad, which stores a kept quad as four vertices and one
 * texture entry, so m_quadTextures[q] belongs to the vertices from q * 4 on. Finish walks both
 * lists once the quads are in, fills m_draws and writes the slots that PushQuad left at 0. The
 * registered sources form one process-wide list that is shared by all batches.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace blob {
namespace {

struct SourceEntry {
    UiDrawSource* source;
    int order;
    std::uint64_t serial;
};

std::vector<SourceEntry>& Sources() {
    static std::vector<SourceEntry> s;
    return s;
}

// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t UiByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiDrawSource::~UiDrawSource() { UiBatch::RemoveSource(this); }

// Adding a source again moves it, since its old entry is removed and it gets a new serial.
// std::sort is not stable, so the serial is what keeps registration order among equal orders.
void UiBatch::AddSource(UiDrawSource* source, int order) {
    static std::uint64_t serial = 0;
    RemoveSource(source);
    auto& list = Sources();
    list.push_back({source, order, serial++});
    std::sort(list.begin(), list.end(), [](const SourceEntry& a, const SourceEntry& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
}

void UiBatch::RemoveSource(UiDrawSource* source) {
    auto& list = Sources();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const SourceEntry& e) { return e.source == source; }),
               list.end());
}

void UiBatch::CollectSources() {
    // By index: a source may remove itself (or add another) while drawing.
    for (std::size_t i = 0; i < Sources().size(); ++i) Sources()[i].source->DrawUi(*this);
}

const UiRect& UiBatch::CurrentClip() const {
    if (!m_clips.empty()) return m_clips.back();
    // Rebuilt on each call without a clip, so a changed screen size takes effect here.
    m_fullScreen = {0, 0, m_screen.x, m_screen.y};
    return m_fullScreen;
}

void UiBatch::PushClip(const UiRect& r) {
    // This reference may point into m_clips, so it is read only before push_back, which can move
    // the elements.
    const UiRect& outer = CurrentClip();
    const float x0 = std::max(outer.x, r.x), y0 = std::max(outer.y, r.y);
    const float x1 = std::min(outer.XMax(), r.XMax()), y1 = std::min(outer.YMax(), r.YMax());
    // Clips that do not overlap would get a negative size: 0 to 100 against 150 to 200 gives 100 -
    // 150 = -50, stored as width 0.
    m_clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void UiBatch::PopClip() {
    if (m_clips.empty()) {
        Log::Warn("UiBatch::PopClip without a matching PushClip; ignored");
        return;
    }
    m_clips.pop_back();
}

void UiBatch::AddRect(const UiRect& r, const Color& color, const Texture* texture, const Vector4& uv) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    // Corners start at the bottom-left with y up, but v grows downwards in the texture, so the
    // bottom corners take uv.w and the top ones uv.y.
    const Vector2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    AddQuad(corners, uvs, color, texture);
}

void UiBatch::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color, const Texture* texture) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, uvs, colors, texture);
}

void UiBatch::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color colors[4], const Texture* texture) {
    // One visible corner is enough to keep the quad, as a gradient may fade out towards the
    // others.
    if (colors[0].a <= 0 && colors[1].a <= 0 && colors[2].a <= 0 && colors[3].a <= 0) return;
    std::uint8_t bytes[4][4];
    for (int i = 0; i < 4; ++i)
        bytes[i][0] = UiByte(colors[i].r), bytes[i][1] = UiByte(colors[i].g), bytes[i][2] = UiByte(colors[i].b),
        bytes[i][3] = UiByte(colors[i].a);
    PushQuad(corners, uvs, bytes, texture);
}

void UiBatch::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], std::uint32_t rgba, const Texture* texture) {
    // Alpha is the top byte: 0x800000FF unpacks to R 255, G 0, B 0, A 128.
    if ((rgba >> 24) == 0) return;
    std::uint8_t bytes[4][4];
    for (auto& b : bytes)
        for (int k = 0; k < 4; ++k) b[k] = static_cast<std::uint8_t>(rgba >> (8 * k));
    PushQuad(corners, uvs, bytes, texture);
}

void UiBatch::PushQuad(const Vector2 corners[4], const Vector2 uvs[4], const std::uint8_t colors[4][4],
                       const Texture* texture) {
    const UiRect& clip = CurrentClip();
    // The test uses the bounding box of the corners, so a rotated quad near a clip's corner may be
    // kept although none of it shows. The clip copied into each vertex is what cuts it then.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
    }
    if (x1 <= clip.x || y1 <= clip.y || x0 >= clip.XMax() || y0 >= clip.YMax()) return;  // nothing visible
    const float cx1 = clip.XMax(), cy1 = clip.YMax();
    const std::size_t at = m_vertices.size();
    m_vertices.resize(at + 4);
    Vertex* v = m_vertices.data() + at;
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, {colors[i][0], colors[i][1], colors[i][2], colors[i][3]},
                0, {clip.x, clip.y, cx1, cy1}};
    m_quadTextures.push_back(texture);
}

void UiBatch::Finish() {
    m_draws.clear();
    const std::size_t quads = QuadCount();
    Draw d;
    for (std::size_t q = 0; q < quads; ++q) {
        // A null texture becomes the white one here, so plain quads share a single slot within a
        // draw.
        const Texture* t = m_quadTextures[q] ? m_quadTextures[q] : Texture::White().get();
        int slot = -1;
        for (int i = 0; i < d.textureCount; ++i)
            if (d.textures[i] == t) slot = i;
        // The draw is closed before the quad that does not fit, and that quad starts the next one
        // with an empty texture list. The quad limit gives 16384 * 4 = 65536 vertices, just what
        // 16-bit indices can address.
        if ((slot < 0 && d.textureCount == TEXTURES_PER_DRAW) || d.quadCount == MAX_QUADS_PER_DRAW) {
            m_draws.push_back(d);
            d = Draw{};
            d.firstQuad = static_cast<std::uint32_t>(q);
            slot = -1;
        }
        if (slot < 0) {
            slot = d.textureCount++;
            d.textures[slot] = t;
        }
        // One number carries both the slot and the way to read it: an Alpha8 texture in slot 2 is
        // written as 10, an RGBA8 one as 2.
        const float s = float(slot) + (t->GetFormat() == Texture::Format::Alpha8 ? 8.0f : 0.0f);
        for (int k = 0; k < 4; ++k) m_vertices[q * 4 + k].slot = s;
        ++d.quadCount;
    }
    if (d.quadCount > 0) m_draws.push_back(d);
}

void UiBatch::Clear() {
    m_vertices.clear();
    m_quadTextures.clear();
    // A clip left pushed does not carry over into the next filling of the batch.
    m_clips.clear();
    m_draws.clear();
}

}  // namespace blob
