#pragma once
// Builders for common UI pieces, so screens read as layout rather than plumbing. Each
// returns the new node's main component; the node has a RectTransform.
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/text/TextLayout.h"

namespace blob {

class Button;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;

class UiFactory {
public:
    // A root with a Canvas, the event system, the UI renderer and the panel manager
    // (the last three only if the scene has none yet).
    static Canvas* CreateCanvas(Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
    static RectTransform* CreateRect(Node* parent, const std::string& name);
    static Image* CreateImage(Node* parent, const std::string& name, std::string_view sprite = {},
                              const Color& color = Color::White());
    static Text* CreateText(Node* parent, const std::string& name, std::string_view text, float size,
                            const Color& color = Color::White());
    // A nine-sliced rounded button with a centred label (empty label: none).
    static Button* CreateButton(Node* parent, const std::string& name, std::string_view label, const Color& color,
                                float fontSize = 56);
    static Toggle* CreateToggle(Node* parent, const std::string& name, bool isOn);
    static Slider* CreateSlider(Node* parent, const std::string& name, float value, const Color& fillColor);

    static RectTransform* Rect(Node* node);
};

}  // namespace blob
