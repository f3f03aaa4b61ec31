#pragma once
// The look of the game's screens, the same as the gallery page: its colours, white
// rounded cards with a soft shadow, the rounded face for labels, and the icon set.
// Boxes are placed by anchor point and offset in canvas units of the 1080 x 1920 page.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace blob {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace blob

namespace screens {

inline constexpr blob::Color CARD = blob::Color::FromHex(0xFFFFFF);
inline constexpr blob::Color INK = blob::Color::FromHex(0x2D3748);
inline constexpr blob::Color MUTED = blob::Color::FromHex(0x8492A6);
inline constexpr blob::Color TRACK = blob::Color::FromHex(0xE2E8F0);
inline constexpr blob::Color HEADER = blob::Color::FromHex(0x5B6CFF);
inline constexpr blob::Color GREEN = blob::Color::FromHex(0x34B55A);
inline constexpr blob::Color ORANGE = blob::Color::FromHex(0xFF9F1C);
inline constexpr blob::Color BLUE = blob::Color::FromHex(0x4D96FF);
inline constexpr blob::Color PINK = blob::Color::FromHex(0xFF5E7E);
inline constexpr blob::Color PURPLE = blob::Color::FromHex(0x8E6CEF);
inline constexpr blob::Color TEAL = blob::Color::FromHex(0x1FB5A8);
inline constexpr blob::Color SKY = blob::Color::FromHex(0x7EC8E3);
inline constexpr blob::Color DIM = {0.10f, 0.13f, 0.22f, 0.4f};

// A box of the given size whose `anchor` point (0..1 of the parent, pivot alike) sits
// `offset` away from the same point of the parent.
blob::RectTransform* Box(blob::Node* node, blob::Vector2 anchor, blob::Vector2 offset, blob::Vector2 size);
// An empty rectangle node placed like Box.
blob::Node* Group(blob::Node* parent, const std::string& name, blob::Vector2 anchor, blob::Vector2 offset,
                  blob::Vector2 size);
// A white rounded card with its shadow; returns the card's node (children go inside).
blob::Node* RoundedCard(blob::Node* parent, const std::string& name, blob::Vector2 anchor, blob::Vector2 offset,
                        blob::Vector2 size, const blob::Color& color = CARD);
// A label filling its box, centred vertically.
blob::Text* TextIn(blob::Node* parent, const std::string& name, std::string_view text, float size,
                   const blob::Color& color, blob::TextAlign align, blob::Vector2 anchor, blob::Vector2 offset,
                   blob::Vector2 box);
// A white label with a dark rim, for text over the play field.
blob::Text* RimmedText(blob::Node* parent, const std::string& name, std::string_view text, float size,
                       blob::Vector2 anchor, blob::Vector2 offset, blob::Vector2 box);
// An icon from the icon set that keeps its aspect and lets presses through.
blob::Image* Icon(blob::Node* parent, const std::string& name, std::string_view sprite, blob::Vector2 anchor,
                  blob::Vector2 offset, blob::Vector2 size, const blob::Color& color = blob::Color::White());
// A coloured rounded button with an optional icon left of its label.
blob::Button* PillButton(blob::Node* parent, const std::string& name, std::string_view icon, std::string_view label,
                         const blob::Color& color, blob::Vector2 anchor, blob::Vector2 offset, blob::Vector2 size);
// A see-nothing layer over the whole canvas that keeps presses from the field.
blob::Image* Dimmer(blob::Node* parent);

}  // namespace screens
