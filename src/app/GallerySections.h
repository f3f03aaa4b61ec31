#pragma once
// The sections of the gallery page, top to bottom. Each builder adds its card under the
// page node and fills in the parts the gallery animates later.
#include <string>
#include <vector>

#include "engine/ui/Panel.h"

namespace blob {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace blob

namespace blob::gallery {

// A reward dialog that writes the notifications it receives into a label, so the page
// shows the order in which the toolkit calls them.
class DemoPanel : public Panel {
public:
    Text* log = nullptr;
    Node* hint = nullptr;  // shown in the panel's place while it is closed
    int updates = 0;
    // The latest notifications, oldest first, joined by " > ".
    std::string History() const;

protected:
    void OnInit() override { Note("OnInit"); }
    void OnOpen() override;
    void OnOpenEnd() override { Note("OnOpenEnd"); }
    void OnClose() override { Note("OnClose"); }
    void OnCloseEnd() override;
    void PanelUpdate() override;

private:
    void Note(const char* what);
    void Show();
    std::vector<const char*> notes;  // the last few, oldest first
};

struct GalleryParts {
    Image* bar = nullptr;
    Text* barLabel = nullptr;
    Image* radial = nullptr;
    Text* radialLabel = nullptr;
    Image* heart = nullptr;
    Slider* slider = nullptr;
    Text* sliderLabel = nullptr;
    DemoPanel* panel = nullptr;
    Text* inputReadout = nullptr;
    RectTransform* window = nullptr;      // where the 3D scene shows
    RectTransform* windowCard = nullptr;  // the whole card around it
};

inline constexpr float HEADER_HEIGHT = 112;

void BuildHeader(Node* page, GalleryParts& parts);
void BuildWidgets(Node* page, float top, float height, GalleryParts& parts);
void BuildTexts(Node* page, float top, float height);
void BuildIcons(Node* page, float top, float height);
// The card the 3D scene shows through, with a caption under each exhibit in it.
void BuildWindow(Node* page, float top, float height, GalleryParts& parts);
void BuildSounds(Node* page, float top, float height);

}  // namespace blob::gallery
