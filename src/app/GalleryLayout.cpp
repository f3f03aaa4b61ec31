/*
 * Builds the cards of a gallery page and the labels on them, in coordinates measured down from the
 * top-left corner. Both kinds of card share one frame and one title-and-content step, and return
 * the content node for the caller to fill. An opaque card has a full background; a window card
 * leaves its middle open and rounds it with two generated sprites. Children are created from back
 * to front, so the order of the calls is the layering.
 */
#include "app/GalleryLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiResources.h"

namespace blob::gallery {

namespace {

constexpr const char* WINDOW_MASK = "gallery_window_mask";
constexpr const char* WINDOW_BORDER = "gallery_window_border";
constexpr int WINDOW_PIXELS = 128;
constexpr float WINDOW_RADIUS = 40;       // as the rounded icon's corners, on the same drawing
// In sprite pixels: at the slice scale the 7 px ring comes to 5.25 canvas units and the 40 px
// radius to 30.
constexpr float WINDOW_BORDER_WIDTH = 7;
constexpr float WINDOW_SLICE_SCALE = 0.75f;  // 64 px slices -> 48 canvas units, as the cards

// Signed distance from the edge of the rounded square (negative inside).
float RoundedDistance(float x, float y) {
    // Half is 64 and inner 24. The pixel centre (0.5, 64.5) gives dx 39.5 and dy 0, so -0.5, just
    // inside; the corner (0.5, 0.5) gives about 15.9, well outside. Within the inner square the
    // result stays at -40.
    const float half = WINDOW_PIXELS * 0.5f, inner = half - WINDOW_RADIUS;
    const float dx = std::max(std::abs(x - half) - inner, 0.0f);
    const float dy = std::max(std::abs(y - half) - inner, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - WINDOW_RADIUS;
}

// Two white pictures made once: the corners outside a rounded square (to hide the square
// corners of what shows through) and a ring along its edge.
void MakeWindowSprites() {
    SpriteLibrary& sprites = UiResources::Get().Sprites();
    // The two sprites are added together, so finding the mask is enough to know that both exist.
    if (sprites.Find(WINDOW_MASK)) return;
    std::vector<unsigned char> mask(std::size_t(WINDOW_PIXELS) * WINDOW_PIXELS * 4, 255);
    std::vector<unsigned char> ring = mask;
    for (int y = 0; y < WINDOW_PIXELS; ++y)
        for (int x = 0; x < WINDOW_PIXELS; ++x) {
            const float d = RoundedDistance(float(x) + 0.5f, float(y) + 0.5f);
            // Offset 3 is the alpha byte; the colour bytes keep their 255, so the image colour
            // alone tints the sprite.
            const std::size_t i = (std::size_t(y) * WINDOW_PIXELS + x) * 4 + 3;
            // Alpha runs from 0 at d = -0.5 to 255 at d = 0.5, a one-pixel soft edge.
            mask[i] = static_cast<unsigned char>(std::clamp(0.5f + d, 0.0f, 1.0f) * 255);
            // Full between d = -6.5 and -0.5, fading to nothing at -7.5 and 0.5: a 7 px band lying
            // inside the edge.
            const float band = std::min(0.5f - d, 0.5f + d + WINDOW_BORDER_WIDTH);
            ring[i] = static_cast<unsigned char>(std::clamp(band, 0.0f, 1.0f) * 255);
        }
    // Borders of half the picture keep each rounded corner whole and leave just the seam between
    // them to stretch.
    const float slice = WINDOW_PIXELS * 0.5f;
    sprites.Add(WINDOW_MASK, mask.data(), WINDOW_PIXELS, WINDOW_PIXELS, WINDOW_PIXELS * 4);
    sprites.Add(WINDOW_BORDER, ring.data(), WINDOW_PIXELS, WINDOW_PIXELS, WINDOW_PIXELS * 4);
    sprites.SetBorder(WINDOW_MASK, Vector4(slice));
    sprites.SetBorder(WINDOW_BORDER, Vector4(slice));
}

Image* Sliced(Node* parent, const std::string& name, const char* sprite, const Color& color) {
    Image* image = UiFactory::CreateImage(parent, name, sprite, color);
    image->SetType(ImageType::Sliced);
    image->SetBorderScale(WINDOW_SLICE_SCALE);
    image->SetRaycastTarget(false);
    UiFactory::Rect(image->NodePtr())->Stretch();
    return image;
}

// Anchored to both top corners of the page, so the card follows the page's width less a margin on
// each side, while `top` and `height` stay fixed.
Node* CardFrame(Node* page, const std::string& name, float top, float height, bool shadow) {
    RectTransform* card = UiFactory::CreateRect(page, name);
    card->SetAnchors({0, 1}, {1, 1});
    card->SetPivot({0.5f, 1});
    card->SetAnchoredPosition({0, -top});
    card->SetSizeDelta({-2 * PAGE_MARGIN, height});
    if (!shadow) return card->NodePtr();
    // A soft shadow a little below the card (under it all, so only for opaque cards).
    Image* shade = UiFactory::CreateImage(card->NodePtr(), "Shadow", "rounded", Color(0.16f, 0.22f, 0.36f, 0.07f));
    shade->SetRaycastTarget(false);
    // Insets run left, bottom, right, top; negative ones reach past the card, here 2 units at the
    // sides and 8 below.
    UiFactory::Rect(shade->NodePtr())->Stretch({-2, -8, -2, 0});
    return card->NodePtr();
}

Node* CardContent(Node* card, std::string_view title) {
    Label(card, "Title", title, 40, INK, TextAlign::Left, CARD_PADDING, 8, 900, CARD_TITLE_HEIGHT);
    RectTransform* content = UiFactory::CreateRect(card, "Content");
    content->Stretch({CARD_PADDING, CARD_PADDING * 0.5f, CARD_PADDING, CARD_TITLE_HEIGHT + 8});
    return content->NodePtr();
}

}  // namespace

// Flips y for the upward axis: x 20, y 50 becomes the position (20, -50) from the parent's
// top-left corner, where the node's own top-left corner is put.
RectTransform* PlaceTopLeft(Node* node, float x, float y, float w, float h) {
    RectTransform* r = UiFactory::Rect(node);
    r->Place({0, 1}, {x, -y}, {w, h});
    r->SetPivot({0, 1});
    return r;
}

Text* Label(Node* parent, const std::string& name, std::string_view text, float size, const Color& color,
            TextAlign align, float x, float y, float w, float h) {
    Text* label = UiFactory::CreateText(parent, name, text, size, color);
    label->SetAlignment(align);
    label->SetWrap(false);
    PlaceTopLeft(label->NodePtr(), x, y, w, h);
    return label;
}

// The text is centred within `w`, but `x` is still the left edge of that box, not its middle.
Text* Caption(Node* parent, std::string_view text, float x, float y, float w) {
    return Label(parent, "Caption", text, 24, MUTED, TextAlign::Center, x, y, w, 34);
}

Node* Card(Node* page, const std::string& name, std::string_view title, float top, float height) {
    Node* card = CardFrame(page, name, top, height, true);
    Image* back = UiFactory::CreateImage(card, "Back", "rounded", CARD);
    back->SetRaycastTarget(false);
    UiFactory::Rect(back->NodePtr())->Stretch();
    return CardContent(card, title);
}

// The sprites must be registered first, because the images below refer to them by name. No full
// background is added, or it would cover what should show through.
Node* WindowCard(Node* page, const std::string& name, std::string_view title, float top, float height) {
    MakeWindowSprites();
    Node* card = CardFrame(page, name, top, height, false);
    // The title strip is square; the mask drawn after it rounds its top corners.
    Image* strip = UiFactory::CreateImage(card, "TitleStrip", {}, CARD);
    strip->SetRaycastTarget(false);
    RectTransform* stripRect = UiFactory::Rect(strip->NodePtr());
    stripRect->SetAnchors({0, 1}, {1, 1});
    stripRect->SetPivot({0.5f, 1});
    // The same height as the top inset in CardContent, so the strip ends where the content begins;
    // change the two together.
    stripRect->SetSizeDelta({0, CARD_TITLE_HEIGHT + 8});
    stripRect->SetAnchoredPosition({0, 0});
    // Tinted as the page, the mask makes the corners look cut away. The border comes after it and
    // so covers the mask's soft edge.
    Sliced(card, "Corners", WINDOW_MASK, PAGE);
    Sliced(card, "Border", WINDOW_BORDER, CARD);
    return CardContent(card, title);
}

}  // namespace blob::gallery
