#pragma once
// The regional advertising SDK and its companions (analytics, core services, payment,
// the guide overlay, the Android activity bridge) as the game sees them. Every
// advertisement is addressed by a placement name; the SDK decides what kind it is.
//
// Results and start notices never arrive inside the call that asked for them: they are
// delivered from Pump(), which the app runs once per frame on the main thread
// (RegionalAdsSdkPump). The game reaches the SDK through RegionalAdsSdk::Current(); until
// something is bound, a headless SDK with every advertisement ready answers.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace blob {

// Results of an opened advertisement; rewards are granted only on AD_SUCCESS.
constexpr int AD_SUCCESS = 0;
constexpr int AD_FAILURE = 1;
constexpr int AD_NOT_READY = -1;

// A rectangle in screen pixels, origin at the top left (the SDK's convention).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Attributes of a custom analytics event, kept in the order given; views, so that an
// event sent in play builds no strings.
using AdAttributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;
// result (AD_SUCCESS, AD_FAILURE, AD_NOT_READY) and the SDK's parameter text.
using AdResultCallback = std::function<void(int result, const std::string& param)>;
using AdStartCallback = std::function<void()>;

class RegionalAdsSdk {
public:
    virtual ~RegionalAdsSdk() = default;

    // --- the bound SDK
    static RegionalAdsSdk& Current();
    // Binds `sdk` (null: back to the default headless one); returns what was bound before.
    static RegionalAdsSdk* Bind(RegionalAdsSdk* sdk);

    // --- advertisements
    // Whether an advertisement of the placement is loaded.
    virtual bool IsReady(std::string_view placement) = 0;
    // The SDK's own rule whether a full-screen advertisement of the placement may open at
    // this count (drops, stages).
    virtual bool IsDue(std::string_view placement, int count) = 0;
    // Shows the placement; `onStart` when it is on screen, `onResult` once when it ends.
    virtual void Open(std::string_view placement, AdResultCallback onResult = {}, AdStartCallback onStart = {}) = 0;
    virtual void Close(std::string_view placement) = 0;
    // A native card at a pixel rectangle of a window of the given size.
    virtual void OpenNative(std::string_view placement, int width, int height, int x, int y, int windowWidth,
                            int windowHeight) = 0;
    virtual void OpenNative(const ScreenRect& rect, std::string_view placement) = 0;
    // As OpenNative, once the card has loaded (at once when it has).
    virtual void OpenNativeWhenReady(const ScreenRect& rect, std::string_view placement) = 0;
    // Advertisement-free mode: no banner, native card or full-screen advertisement shows;
    // rewarded videos still play.
    virtual bool AdFree() const = 0;
    virtual void SetAdFree(bool on) = 0;

    // --- analytics
    virtual void CustomEvent(std::string_view eventId, AdAttributes attributes = {}) = 0;

    // --- core services
    virtual std::string ChannelName() = 0;
    // Empty while not yet known.
    virtual std::string CustomSwitch(std::string_view key) = 0;
    virtual std::string ProjectId() = 0;

    // --- payment service
    virtual bool ExitDialogOffered() = 0;
    virtual void OpenExitDialog() = 0;
    // The phone's back key goes to what the SDK shows over the game (a full-screen
    // advertisement or its exit dialog) before the game sees it; true when it was taken.
    virtual bool TakeBackKey() { return false; }

    // --- the highlight overlay of the guides (one, shared)
    virtual bool HighlightShowing() const = 0;
    virtual void SetHighlightTargets(const std::vector<ScreenRect>& targets) = 0;
    // `autoRefresh`: the overlay follows the targets when they are set again.
    virtual void ShowHighlight(bool autoRefresh) = 0;
    virtual void HideHighlight() = 0;

    // --- the Android activity
    virtual void CallActivityFunction(std::string_view name) = 0;

    // Delivers what is due. `realNow` is the real time in seconds; the first pump starts
    // the SDK's clock.
    virtual void Pump(double realNow) = 0;
};

// Binds an SDK for the lifetime of this object, then restores the previous one.
class RegionalAdsSdkBinding {
public:
    explicit RegionalAdsSdkBinding(RegionalAdsSdk& sdk) : m_previous(RegionalAdsSdk::Bind(&sdk)) {}
    ~RegionalAdsSdkBinding() { RegionalAdsSdk::Bind(m_previous); }
    RegionalAdsSdkBinding(const RegionalAdsSdkBinding&) = delete;
    RegionalAdsSdkBinding& operator=(const RegionalAdsSdkBinding&) = delete;

private:
    RegionalAdsSdk* m_previous;
};

}  // namespace blob
