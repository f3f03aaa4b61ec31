#pragma once
// The behaviour the desktop and headless regional SDKs share: what a player would see of
// the advertisements, held as state that a view draws (RegionalAdsOverlay) and tests read.
//
//   mode Ready  every placement is loaded
//        None   nothing is ever loaded; an open reports AD_NOT_READY
//        Slow   nothing is loaded until SLOW_READY_SECONDS after the SDK's first pump
//        Fail   placements are loaded, but an opened advertisement fails: it shows at once
//               with its close button and reports AD_FAILURE
//
// A full-screen or rewarded advertisement stays on screen until the player closes it
// (DismissShown): watched to the end of its COUNTDOWN_SECONDS it reports AD_SUCCESS,
// closed early AD_FAILURE. Native cards keep the pixel rectangles they were opened at;
// the banner is a strip along the bottom edge.
//
// Due rule: a full-screen placement is due at every DUE_EVERY-th count, never within
// DUE_MIN_GAP_SECONDS of the last full-screen advertisement, and only when it is loaded.
//
// Every call becomes one JSON line {"time", "sdk": "regional", "call", ...} for Record(),
// written into a buffer the SDK keeps: a query in play allocates nothing.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ports/JsonLineWriter.h"
#include "ports/RegionalAdsSdk.h"

namespace blob {

enum class AdsMode { Ready, None, Slow, Fail };
enum class AdKind { Banner, FullScreen, Rewarded, Native };

struct RegionalSdkOptions {
    AdsMode mode = AdsMode::Ready;
    std::string channel = "desktop";
    std::vector<std::pair<std::string, std::string>> switches;  // custom switches, e.g. "vlogo"
    double switchesDelaySeconds = 1.0;  // the switches are empty until then
    bool exitDialog = false;            // the payment service has its own exit dialog
    std::string projectId = "blobmerge-desktop";
    // Nobody there to press close (headless runs, the bot): an advertisement closes by
    // itself once its countdown is over, as if watched to the end.
    bool autoClose = false;
};

class SimulatedRegionalAdsSdk : public RegionalAdsSdk {
public:
    static constexpr double COUNTDOWN_SECONDS = 3.0;
    static constexpr double SLOW_READY_SECONDS = 5.0;
    static constexpr int DUE_EVERY = 5;
    static constexpr double DUE_MIN_GAP_SECONDS = 30.0;

    // "ready", "none", "slow", "fail"; anything else: empty.
    static std::optional<AdsMode> ParseMode(std::string_view name);
    // Banner for "banner", native for "load_msg" and "mini_video", rewarded for names
    // ending in "_mfzs", full-screen for every other name.
    static AdKind KindOf(std::string_view placement);

    explicit SimulatedRegionalAdsSdk(RegionalSdkOptions options);

    bool IsReady(std::string_view placement) override;
    bool IsDue(std::string_view placement, int count) override;
    void Open(std::string_view placement, AdResultCallback onResult = {}, AdStartCallback onStart = {}) override;
    void Close(std::string_view placement) override;
    void OpenNative(std::string_view placement, int width, int height, int x, int y, int windowWidth,
                    int windowHeight) override;
    void OpenNative(const ScreenRect& rect, std::string_view placement) override;
    void OpenNativeWhenReady(const ScreenRect& rect, std::string_view placement) override;
    bool AdFree() const override { return m_adFree; }
    void SetAdFree(bool on) override;
    void CustomEvent(std::string_view eventId, AdAttributes attributes = {}) override;
    std::string ChannelName() override;
    std::string CustomSwitch(std::string_view key) override;
    std::string ProjectId() override;
    bool ExitDialogOffered() override;
    void OpenExitDialog() override;
    bool TakeBackKey() override;
    bool HighlightShowing() const override { return m_highlightShowing; }
    void SetHighlightTargets(const std::vector<ScreenRect>& targets) override;
    void ShowHighlight(bool autoRefresh) override;
    void HideHighlight() override;
    void CallActivityFunction(std::string_view name) override;
    void Pump(double realNow) override;

    // --- what is on screen (the overlay view and tests read and answer it)
    struct ShownAd {
        std::string placement;
        AdKind kind = AdKind::FullScreen;
        double shownAt = 0;
        bool failed = false;
        AdResultCallback onResult;
    };
    struct NativeCard {
        std::string placement;
        ScreenRect rect;
        int windowWidth = 0, windowHeight = 0;  // 0: the screen's
    };
    const ShownAd* Shown() const { return m_shown ? &*m_shown : nullptr; }
    // Seconds of the countdown still to run (0 once it is over or the ad failed).
    double SecondsLeft() const;
    // The player closes the shown advertisement; its result is delivered at the next pump.
    void DismissShown();
    const std::vector<NativeCard>& NativeCards() const { return m_cards; }
    const NativeCard* FindCard(std::string_view placement) const;
    bool BannerShown() const { return m_banner; }
    bool ExitDialogOpen() const { return m_exitDialogOpen; }
    void CloseExitDialog() { m_exitDialogOpen = false; }
    const std::vector<ScreenRect>& HighlightTargets() const { return m_highlightTargets; }
    // Seconds since the SDK's first pump.
    double Now() const { return m_now; }
    const RegionalSdkOptions& Options() const { return m_options; }

protected:
    // `line` is valid only during the call.
    virtual void Record(std::string_view line) = 0;

private:
    bool Loaded() const;
    // A line of `call` with the time in m_line; Finish closes and records it.
    JsonLineWriter Begin(std::string_view call);
    void Finish(JsonLineWriter& w);
    void Queue(std::function<void()> fn) { m_queued.push_back(std::move(fn)); }
    void PlaceCard(const NativeCard& card);

    RegionalSdkOptions m_options;
    std::optional<double> m_clockStart;
    double m_now = 0;
    bool m_adFree = false;
    bool m_banner = false;
    bool m_exitDialogOpen = false;
    bool m_highlightShowing = false;
    bool m_highlightAutoRefresh = false;
    std::optional<double> m_lastFullScreenAt;
    std::optional<ShownAd> m_shown;
    std::vector<NativeCard> m_cards, m_pendingCards;
    std::vector<ScreenRect> m_highlightTargets;
    std::vector<std::function<void()>> m_queued, m_running;
    std::string m_line;
};

}  // namespace blob
