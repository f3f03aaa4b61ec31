#pragma once
// What the launcher asks of advertising after a drop, answered by the regional SDK: the
// OPPO channel test, the due query and opening a placement. The goal panel of that channel
// is not in this game yet: without it the offer is logged and not made.
#include "game/blobs/LauncherAds.h"

class RegionalLauncherAds final : public LauncherAds {
public:
    bool IsOppo() const override;
    bool IsDue(std::string_view placement, std::int32_t dropCount) override;
    void Open(std::string_view placement) override;
    void ShowGoalPanel(const std::string& text, std::int32_t panelType, std::function<void()> onAccept) override;
    bool ConsumeDoubleSizeFlag() override;

    // The one the game binds to the launcher.
    static RegionalLauncherAds& Shared();
};
