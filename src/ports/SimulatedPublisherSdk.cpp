/*
 * Plays the publisher SDK: advertisement and analytics calls become JSON lines that Write builds
 * and hands to Record(), and their callbacks wait in a queue. Pump starts the clock on its first
 * call, marks the SDK initialised once the settings' delay has passed, tells the waiting
 * subscribers and then runs the queue. Nothing is delivered without pumping, and a callback does
 * not run inside the call that passed it in.
 */
#include "ports/SimulatedPublisherSdk.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ports/JsonLineWriter.h"

namespace Hypercasual::Core {

namespace {

using Json = nlohmann::ordered_json;

// Texts come from game code (level names, bonus names, placements); one that is not valid
// UTF-8 must not throw out of an analytics call, so bad bytes are replaced.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json ToJson(const AnalyticsProperties& properties) {
    Json out = Json::object();
    // The generic lambda stores each alternative with its own type, so a number stays a number in
    // the line. When a name is repeated, the last value wins.
    for (const AnalyticsProperty& p : properties)
        std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

// The targets are bit flags: with both bits set the result is ["publisher","gameanalytics"], with
// neither it is [].
Json TargetsJson(AnalyticsTarget targets) {
    Json out = Json::array();
    const auto bits = static_cast<unsigned>(targets);
    if (bits & static_cast<unsigned>(AnalyticsTarget::Publisher)) out.push_back("publisher");
    if (bits & static_cast<unsigned>(AnalyticsTarget::GameAnalytics)) out.push_back("gameanalytics");
    return out;
}

}  // namespace

SimulatedPublisherSdk::SimulatedPublisherSdk(RemoteSettingsDocument settings) : m_settings(std::move(settings)) {
    // Room for a usual frame's callbacks and a usual line, so that play seldom allocates here.
    m_queued.reserve(8);
    m_running.reserve(8);
    m_line.reserve(1024);
}

// ---------------------------------------------------------------- initialisation

SdkToken SimulatedPublisherSdk::SubscribeInitFinished(std::function<void()> handler) {
    // The first token is 1 and numbers are not reused, so a stale token cannot remove a later
    // subscriber.
    const SdkToken token = ++m_lastToken;
    m_subscribers.push_back({token, std::move(handler), false});
    // Counted even after initialisation: a late subscriber is told at the next pump.
    ++m_waiting;
    return token;
}

void SimulatedPublisherSdk::UnsubscribeInitFinished(SdkToken token) {
    auto it = std::find_if(m_subscribers.begin(), m_subscribers.end(), [&](const Subscriber& s) { return s.token == token; });
    if (it == m_subscribers.end()) return;
    // Subscribers already told have left the count; taking them off again would wrap the unsigned
    // number.
    if (!it->notified) --m_waiting;
    m_subscribers.erase(it);
}

void SimulatedPublisherSdk::FillRemoteSettingsItem(RemoteSettingsClass& record) { m_settings.Apply(record); }

void SimulatedPublisherSdk::Pump(double realNow) {
    if (!m_clockStart) m_clockStart = realNow;
    if (!m_initialized) {
        const auto delay = m_settings.InitDelaySeconds();
        // Measured from the first pump. With a delay of 0.2 and a first pump at 10.0, a pump at
        // 10.2 is due although the subtraction gives slightly less than 0.2; the small tolerance
        // absorbs that.
        if (delay && realNow - *m_clockStart >= *delay - 1e-9) {
            m_initialized = true;
            blob::Log::Info("publisher SDK: initialised after {:.2f} s", realNow - *m_clockStart);
        }
    }
    // Runs before the queue is looked at, so a callback queued by one of these handlers is still
    // delivered in this pump.
    if (m_initialized && m_waiting > 0) DeliverInitFinished();
    if (!m_queued.empty()) {
        // Looping over m_queued itself would break when a callback pushes to it and the vector
        // reallocates. The swap and the later clear() also keep both buffers' capacity.
        m_running.swap(m_queued);  // callbacks may queue more; those wait for the next pump
        for (auto& callback : m_running) callback();
        m_running.clear();
    }
}

void SimulatedPublisherSdk::DeliverInitFinished() {
    // Handlers may subscribe or unsubscribe: collect first, then call.
    std::vector<std::function<void()>> due;
    for (Subscriber& s : m_subscribers) {
        if (s.notified) continue;
        s.notified = true;
        // A copy, so that a handler which unsubscribes itself does not destroy the function that
        // is running.
        due.push_back(s.handler);
    }
    // Reset before the calls: a handler that subscribes raises the count to 1 again, and a reset
    // afterwards would leave the new subscriber waiting.
    m_waiting = 0;
    for (auto& handler : due) handler();
}

// ---------------------------------------------------------------- calls recorded

// The properties come dumped already: spliced in as they are, not parsed again.
void SimulatedPublisherSdk::Write(std::string_view event, const std::string& propertiesJson, const char* extra) {
    blob::JsonLineWriter w(m_line);
    // Rounded to milliseconds: 1.23456 is written as 1.235. This is the engine's unscaled time,
    // not the time since the first pump.
    w.Key("time").Number(std::round(blob::Time::UnscaledTimeD() * 1000.0) / 1000.0);
    w.Field("event", event).Key("properties").Raw(propertiesJson);
    if (extra) w.Key("to").Raw(extra);
    w.End();
    Record(m_line);
}

void SimulatedPublisherSdk::ShowInterstitial(std::function<void()> onClosed, std::string_view placement) {
    Write("ShowInterstitial", Dump(Json{{"placement", placement}}));
    if (onClosed) m_queued.push_back(std::move(onClosed));
}

void SimulatedPublisherSdk::SetInterstitialDisplayConditions(float delayBeforeFirst, float delayBetween,
                                                             int maxGamesBetween, float delayAfterRewarded) {
    Write("SetInterstitialDisplayConditions", Dump(Json{{"delayBeforeFirst", delayBeforeFirst},
                                                   {"delayBetween", delayBetween},
                                                   {"maxGamesBetween", maxGamesBetween},
                                                   {"delayAfterRewarded", delayAfterRewarded}}));
}

void SimulatedPublisherSdk::ShowBanner(std::function<void()> onDisplayed) {
    Write("ShowBanner", "{}");
    if (onDisplayed) m_queued.push_back(std::move(onDisplayed));
}

void SimulatedPublisherSdk::HideBanner() { Write("HideBanner", "{}"); }
void SimulatedPublisherSdk::ShowCrossPromotion() { Write("ShowCrossPromotion", "{}"); }
void SimulatedPublisherSdk::HideCrossPromotion() { Write("HideCrossPromotion", "{}"); }
void SimulatedPublisherSdk::ShowPrivacyConsentBanner() { Write("ShowPrivacyConsentBanner", "{}"); }
void SimulatedPublisherSdk::ShowPrivacySettings() { Write("ShowPrivacySettings", "{}"); }

void SimulatedPublisherSdk::IsPrivacyConsentApplicable(std::function<void(bool)> answer) {
    const bool applies = m_settings.PrivacyConsentApplies();
    Write("IsPrivacyConsentApplicable", Dump(Json{{"applies", applies}}));
    // The answer is captured now, so the value delivered later is the one written in the line.
    if (answer) m_queued.push_back([answer = std::move(answer), applies] { answer(applies); });
}

void SimulatedPublisherSdk::GameStarted(std::string_view levelNumber, const AnalyticsProperties* eventProperties) {
    Json p{{"levelNumber", levelNumber}};
    // Null leaves the key out, while an empty list is written as an empty object.
    if (eventProperties) p["eventProperties"] = ToJson(*eventProperties);
    Write("GameStarted", Dump(p));
}

void SimulatedPublisherSdk::GameFinished(bool levelCompleted, float score, std::string_view levelNumber,
                                         const AnalyticsProperties* eventProperties) {
    Json p{{"levelCompleted", levelCompleted}, {"score", score}, {"levelNumber", levelNumber}};
    if (eventProperties) p["eventProperties"] = ToJson(*eventProperties);
    Write("GameFinished", Dump(p));
}

void SimulatedPublisherSdk::CustomEvent(std::string_view name, const AnalyticsProperties& properties,
                                        AnalyticsTarget targets) {
    // The caller's name itself becomes the line's "event". The temporary target text lives until
    // Write returns, so passing its c_str() is enough.
    Write(name, Dump(ToJson(properties)), Dump(TargetsJson(targets)).c_str());
}

}  // namespace Hypercasual::Core
