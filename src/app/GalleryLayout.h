#pragma once
// The gallery page's look, shared by its sections: colours, and boxes placed by their
// top-left corner in canvas units (y counts down from the parent's top edge), the way a
// page is drawn in a layout tool.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace blob {
class Node;
class RectTransform;
class Text;
}  // namespace blob

namespace blob::gallery {

inline constexpr Color PAGE = Color::FromHex(0xEEF2F8);
inline constexpr Color CARD = Color::FromHex(0xFFFFFF);
inline constexpr Color INK = Color::FromHex(0x2D3748);
inline constexpr Color MUTED = Color::FromHex(0x8492A6);
inline constexpr Color HAIRLINE = Color::FromHex(0xE2E8F0);
inline constexpr Color HEADER = Color::FromHex(0x5B6CFF);
inline constexpr Color GREEN = Color::FromHex(0x34B55A);
inline constexpr Color ORANGE = Color::FromHex(0xFF9F1C);
inline constexpr Color BLUE = Color::FromHex(0x4D96FF);
inline constexpr Color PINK = Color::FromHex(0xFF5E7E);
inline constexpr Color PURPLE = Color::FromHex(0x8E6CEF);
inline constexpr Color TEAL = Color::FromHex(0x1FB5A8);
inline constexpr Color SKY = Color::FromHex(0xD4E9F7);  // the 3D window's backdrop and fog

inline constexpr float PAGE_MARGIN = 28;
inline constexpr float CARD_TITLE_HEIGHT = 64;
inline constexpr float CARD_PADDING = 28;

// A fixed box whose top-left corner sits (x, y) in from the parent's top-left corner.
RectTransform* PlaceTopLeft(Node* node, float x, float y, float w, float h);
// A label in such a box, vertically centred in it.
Text* Label(Node* parent, const std::string& name, std::string_view text, float size, const Color& color,
            TextAlign align, float x, float y, float w, float h);
// Caption under a sample: small, muted, centred.
Text* Caption(Node* parent, std::string_view text, float x, float y, float w);

// A white rounded card across the page with a title; returns the node its content goes
// in, which starts below the title and is inset by the card's padding.
Node* Card(Node* page, const std::string& name, std::string_view title, float top, float height);
// The same card as a frame with a see-through middle, so the 3D scene behind the canvas
// shows inside it. Returns the content node as Card does.
Node* WindowCard(Node* page, const std::string& name, std::string_view title, float top, float height);

}  // namespace blob::gallery
