#pragma once
// A part of a stage that takes the materials of a theme.
struct ZoningData;

class IVisualSwitchable {
public:
    virtual ~IVisualSwitchable() = default;
    virtual void SwitchVisual(const ZoningData& data) = 0;
};
