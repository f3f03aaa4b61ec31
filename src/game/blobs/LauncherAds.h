#pragma once
// What the launcher needs of the regional advertising and of the goal panel after a drop.
// The advertising SDK and the goal panel bind an implementation; with none bound the
// launcher shows no advertisement and offers no goal.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class LauncherAds {
public:
    virtual ~LauncherAds() = default;
    // The advertising channel with the goal offer.
    virtual bool IsOppo() const = 0;
    // Whether an advertisement of `placement` is due at this drop count.
    virtual bool IsDue(std::string_view placement, std::int32_t dropCount) = 0;
    virtual void Open(std::string_view placement) = 0;
    // The goal panel: `text` is the offered blob's label, `onAccept` runs when it is taken.
    virtual void ShowGoalPanel(const std::string& text, std::int32_t panelType, std::function<void()> onAccept) = 0;
    // The panel's rewarded button doubled the next load; reading clears it.
    virtual bool ConsumeDoubleSizeFlag() = 0;
};
