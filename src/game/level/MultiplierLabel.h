#pragma once
// The value on a multiplier gate ("x3"), drawn in the world at its node: white glyphs with
// a dark rim, `height` world units tall, batched with the other sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

class MultiplierLabel : public blob::Renderer {
public:
    static constexpr int PIXEL_SIZE = 64;
    static constexpr float OUTLINE_PIXELS = 5;

    MultiplierLabel();
    Kind GetKind() const override { return Kind::Dynamic; }
    void BuildGeometry(blob::DynamicGeometry& out, const blob::Camera& camera) const override;

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    float height = 0.9f;

private:
    struct Glyph {
        float x;
        std::uint32_t glyph;
    };
    void Shape() const;

    std::string text;
    mutable std::string shapedText;
    mutable std::vector<Glyph> glyphs;
    mutable float widthEms = 0;
};
