#pragma once
// The publisher's SDK as the game sees it: initialisation notice, remote settings,
// interstitials, banner, cross-promotion, privacy consent, analytics reports, pacing,
// the China build and the version text.
//
// Callbacks never run inside the call that asked for them: they are delivered from
// Pump(), which the app runs once per frame on the main thread (PublisherSdkPump).
// The game reaches the SDK through PublisherSdk::Current(); the app binds the real one at
// start, and until something is bound a headless SDK with default settings answers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ports/RemoteSettingsClass.h"

namespace Hypercasual::Core {

using SdkToken = std::uint64_t;  // 0 is never handed out

struct AnalyticsProperty {
    std::string name;
    std::variant<bool, double, std::string> value;
};
using AnalyticsProperties = std::vector<AnalyticsProperty>;

// Where a custom event goes.
enum class AnalyticsTarget : unsigned { Publisher = 1, GameAnalytics = 2, Both = 3 };

class PublisherSdk {
public:
    virtual ~PublisherSdk() = default;

    // --- the bound SDK
    static PublisherSdk& Current();
    // Binds `sdk` (null: back to the default headless one); returns what was bound before.
    static PublisherSdk* Bind(PublisherSdk* sdk);

    // --- initialisation
    // The handler runs once, when the SDK has initialised (at the next pump if it already has).
    virtual SdkToken SubscribeInitFinished(std::function<void()> handler) = 0;
    virtual void UnsubscribeInitFinished(SdkToken token) = 0;
    virtual bool IsInitialized() const = 0;

    // --- remote settings
    // Fills `record` from the remote settings of its type; a type the settings do not
    // hold (or nothing fetched yet) leaves the record's defaults.
    virtual void FillRemoteSettingsItem(RemoteSettingsClass& record) = 0;
    template <class T> T GetRemoteSettingsItem() {
        T record{};
        FillRemoteSettingsItem(record);
        return record;
    }

    // --- advertisements
    virtual void ShowInterstitial(std::function<void()> onClosed = {}, std::string_view placement = {}) = 0;
    virtual void SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween, int maxGamesBetween,
                                                  float delayAfterRewarded) = 0;
    virtual void ShowBanner(std::function<void()> onDisplayed = {}) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowCrossPromotion() = 0;
    virtual void HideCrossPromotion() = 0;

    // --- privacy
    virtual void ShowPrivacyConsentBanner() = 0;
    virtual void IsPrivacyConsentApplicable(std::function<void(bool)> answer) = 0;
    virtual void ShowPrivacySettings() = 0;

    // --- analytics
    virtual void GameStarted(std::string_view levelNumber, const AnalyticsProperties* eventProperties = nullptr) = 0;
    virtual void GameFinished(bool levelCompleted, float score, std::string_view levelNumber,
                              const AnalyticsProperties* eventProperties = nullptr) = 0;
    virtual void CustomEvent(std::string_view name, const AnalyticsProperties& properties,
                             AnalyticsTarget targets = AnalyticsTarget::Both) = 0;

    // --- build
    virtual bool IsChinaBuild() const = 0;
    virtual std::string VersionText() const = 0;

    // Delivers what is due: the initialisation notice, queued callbacks. `realNow` is the
    // real time in seconds; the first pump starts the SDK's clock.
    virtual void Pump(double realNow) = 0;
};

// Binds an SDK for the lifetime of this object, then restores the previous one.
class PublisherSdkBinding {
public:
    explicit PublisherSdkBinding(PublisherSdk& sdk) : m_previous(PublisherSdk::Bind(&sdk)) {}
    ~PublisherSdkBinding() { PublisherSdk::Bind(m_previous); }
    PublisherSdkBinding(const PublisherSdkBinding&) = delete;
    PublisherSdkBinding& operator=(const PublisherSdkBinding&) = delete;

private:
    PublisherSdk* m_previous;
};

}  // namespace Hypercasual::Core
