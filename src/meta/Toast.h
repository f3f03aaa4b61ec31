#pragma once
// A short notice over everything: the text rises a little and fades out after 1.5 s.
// One at a time; a new one replaces the one showing.
#include <string_view>

#include "engine/core/Component.h"

namespace blob { class Text; }

class Toast : public blob::Component {
public:
    static constexpr float SECONDS = 1.5f;
    static constexpr int SORTING_ORDER = 900;  // under the advertisements only

    // Shows `text` on the scene's toast canvas (made on first use).
    static void Show(std::string_view text);
    // The toast of the current scene, or none before the first Show.
    static Toast* Current();
    std::string_view Text() const;
    bool IsShowing() const;

private:
    void Play(std::string_view text);
    blob::Text* label = nullptr;
    blob::Node* box = nullptr;
};
