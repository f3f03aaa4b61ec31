#pragma once
// A short label that stays on a point of the 3D world (a lock's number): drawn by a UI text
// on a canvas under the screens, placed each frame where the main camera sees its node,
// and sized from its height in world units.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace blob {
class Canvas;
class Text;
}  // namespace blob

class WorldText : public blob::Component {
public:
    void SetText(std::string_view t);
    const std::string& GetText() const { return text; }

    float height = 0.6f;  // world units of the letters
    blob::Color color = blob::Color::White();
    blob::Color outlineColor = blob::Color::FromHex(0x2b2b3a);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    blob::Text* EnsureLabel();

    std::string text;
    blob::Weak<blob::Text> label;
    blob::Weak<blob::Canvas> canvasRef;
};
