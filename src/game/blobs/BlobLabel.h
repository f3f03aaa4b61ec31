#pragma once
// The number on a blob, drawn in the world on the blob's label node: white glyphs with a
// dark rim, sized to the blob's radius and shrunk to fit when the number is long, so it
// reads at every step. It shows the owning blob's current label text. All labels share
// one material and batch into the same dynamic draw as other world text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

class BlobComputer;

class BlobLabel : public blob::Renderer {
public:
    static constexpr int PIXEL_SIZE = 64;       // glyphs are rasterised this tall
    static constexpr float OUTLINE_PIXELS = 5;  // the dark rim round each glyph

    BlobLabel();
    Kind GetKind() const override { return Kind::Dynamic; }
    void BuildGeometry(blob::DynamicGeometry& out, const blob::Camera& camera) const override;

    // Height of the digits in radii of the blob, and the widest the text may be.
    float heightInRadii = 0.62f;
    float maxWidthInRadii = 1.45f;

    static const blob::MaterialRef& SharedLabelMaterial();

protected:
    void OnCreate() override;

private:
    struct Glyph {
        float x;  // pen position in ems
        std::uint32_t glyph;
        std::uint8_t face;
    };
    void Shape(const std::string& text) const;

    BlobComputer* owner = nullptr;
    mutable std::string shapedText;
    mutable std::vector<Glyph> glyphs;
    mutable float widthEms = 0;
    mutable std::vector<char32_t> scratch;
};
