#pragma once
// The behaviour the desktop and headless SDKs share: remote settings from a settings
// document, the initialisation notice after the document's delay (or never), callbacks
// delivered at the next pump, and every analytics or advertisement call turned into one
// JSON line {"time", "event", "properties"} handed to Record().
#include <optional>
#include <string>
#include <vector>

#include "ports/PublisherSdk.h"
#include "ports/RemoteSettingsDocument.h"

namespace Hypercasual::Core {

class SimulatedPublisherSdk : public PublisherSdk {
public:
    // Defaults repeat the interface's, so calls through a concrete SDK read the same.
    explicit SimulatedPublisherSdk(RemoteSettingsDocument settings);

    SdkToken SubscribeInitFinished(std::function<void()> handler) override;
    void UnsubscribeInitFinished(SdkToken token) override;
    bool IsInitialized() const override { return m_initialized; }
    void FillRemoteSettingsItem(RemoteSettingsClass& record) override;

    void ShowInterstitial(std::function<void()> onClosed = {}, std::string_view placement = {}) override;
    void SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween, int maxGamesBetween,
                                          float delayAfterRewarded) override;
    void ShowBanner(std::function<void()> onDisplayed = {}) override;
    void HideBanner() override;
    void ShowCrossPromotion() override;
    void HideCrossPromotion() override;
    void ShowPrivacyConsentBanner() override;
    void IsPrivacyConsentApplicable(std::function<void(bool)> answer) override;
    void ShowPrivacySettings() override;
    void GameStarted(std::string_view levelNumber, const AnalyticsProperties* eventProperties = nullptr) override;
    void GameFinished(bool levelCompleted, float score, std::string_view levelNumber,
                      const AnalyticsProperties* eventProperties = nullptr) override;
    void CustomEvent(std::string_view name, const AnalyticsProperties& properties,
                     AnalyticsTarget targets = AnalyticsTarget::Both) override;
    bool IsChinaBuild() const override { return m_settings.ChinaBuild(); }
    std::string VersionText() const override { return m_settings.SdkVersion(); }
    void Pump(double realNow) override;

    const RemoteSettingsDocument& Settings() const { return m_settings; }

protected:
    // One finished JSON line (no newline).
    virtual void Record(const std::string& line) = 0;

private:
    struct Subscriber {
        SdkToken token;
        std::function<void()> handler;
        bool notified;
    };
    void Write(std::string_view event, const std::string& propertiesJson, const char* extra = nullptr);
    void DeliverInitFinished();

    RemoteSettingsDocument m_settings;
    std::optional<double> m_clockStart;
    bool m_initialized = false;
    std::vector<Subscriber> m_subscribers;
    std::size_t m_waiting = 0;  // subscribers not yet told
    std::vector<std::function<void()>> m_queued, m_running;
    SdkToken m_lastToken = 0;
    std::string m_line;  // the line being written, reused
};

}  // namespace Hypercasual::Core
