/*
 * Lets two triggers race to one load: the SDK's ready notification and a delay routine, both armed
 * in Start, end in InitializeABTest, where s_loaded lets just the first one through. The getters
 * hand out references into static optionals, so the results outlive the loader that fetched them
 * and need no instance to read. SetRecords fills the same optionals by hand, and ResetRecords
 * empties them so that a load can happen again.
 */
#include "game/services/RemoteConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace blob;
using Hypercasual::Core::PublisherSdk;

namespace {

// The flag is shared by the three record types, so one early read of any of them silences the
// warning for the rest of the process, even after ResetRecords.
void WarnEarlyRead() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warn("remote config read before it was published; using the defaults (wait for OnInitFinishedEvent)");
}

template <class T>
const T& HeldOrDefault(const std::optional<T>& held) {
    // Static because a reference is returned: a local default would be gone by the time the caller
    // used it.
    static const T defaults{};
    if (held) return *held;
    WarnEarlyRead();
    return defaults;
}

}  // namespace

const ::AbTestConfig& RemoteConfigLoader::AbTestConfig() { return HeldOrDefault(s_abTestConfig); }
const ::AdConditionConfig& RemoteConfigLoader::AdConditionConfig() { return HeldOrDefault(s_adConditionConfig); }
const ::AbBonusConfig& RemoteConfigLoader::AbBonusConfig() { return HeldOrDefault(s_abBonusConfig); }

EventToken RemoteConfigLoader::SubscribeOnInitFinishedEvent(std::function<void()> action) {
    return OnInitFinishedEvent.Add(std::move(action));
}

void RemoteConfigLoader::UnsubscribeOnInitFinishedEvent(EventToken token) { OnInitFinishedEvent.Remove(token); }

void RemoteConfigLoader::SetRecords(const ::AbTestConfig& ab, const ::AdConditionConfig& ad, const ::AbBonusConfig& bonus) {
    s_abTestConfig = ab;
    s_adConditionConfig = ad;
    s_abBonusConfig = bonus;
    // Marks the run as loaded, which makes both Start and InitializeABTest return early and so
    // keeps these values.
    s_loaded = true;
}

void RemoteConfigLoader::ResetRecords() {
    s_abTestConfig.reset();
    s_adConditionConfig.reset();
    s_abBonusConfig.reset();
    s_loaded = false;
    OnInitFinishedEvent.Clear();
}

// ---------------------------------------------------------------- lifecycle

void RemoteConfigLoader::OnCreate() {
    if (Instance() == this) GetScene().DontDestroyOnLoad(NodePtr());
}

void RemoteConfigLoader::Start() {
    // A second loader, or one made after the records went out, must not publish again.
    if (Instance() != this || s_loaded) {
        if (!s_loaded) Log::Warn("a second RemoteConfigLoader does nothing; the first one loads the records");
        return;
    }
    m_firstFrameRealTime = Time::UnscaledTimeD();
    m_sdkSubscription = PublisherSdk::Current().SubscribeInitFinished([this] { OnTamberlyInitFinished(); });
    m_emergencyDelay = StartRoutine(EmergencyDelay());
}

// The SDK callback captures this, so it has to be withdrawn before the object goes.
void RemoteConfigLoader::OnDestroy() { OnUnloading(); }

Routine RemoteConfigLoader::EmergencyDelay() {
    co_await WaitRealtime(EMERGENCY_DELAY_SECONDS);
    Log::Info("remote config: the publisher SDK did not report ready within {} s; loading anyway",
              EMERGENCY_DELAY_SECONDS);
    OnUnloading();
    InitializeABTest();
}

void RemoteConfigLoader::OnTamberlyInitFinished() {
    StopRoutine(m_emergencyDelay);
    InitializeABTest();
}

void RemoteConfigLoader::OnUnloading() {
    // Token 0 means not subscribed, so when EmergencyDelay has already unsubscribed, the second
    // call from InitializeABTest does nothing.
    if (m_sdkSubscription == 0) return;
    PublisherSdk::Current().UnsubscribeInitFinished(m_sdkSubscription);
    m_sdkSubscription = 0;
}

void RemoteConfigLoader::InitializeABTest() {
    if (s_loaded) return;
    PublisherSdk& sdk = PublisherSdk::Current();
    s_abTestConfig = sdk.GetRemoteSettingsItem<::AbTestConfig>();
    s_adConditionConfig = sdk.GetRemoteSettingsItem<::AdConditionConfig>();
    s_abBonusConfig = sdk.GetRemoteSettingsItem<::AbBonusConfig>();
    // Set before the event goes out, so a handler that asks IsLoaded gets true and a nested call
    // returns at the top.
    s_loaded = true;
    OnUnloading();
    Log::Info("remote config: records published {:.2f} s after the loader's first frame (frame {})",
              Time::UnscaledTimeD() - m_firstFrameRealTime, Time::FrameCount());
    Log::Info("remote config: AbTestConfig {}", Hypercasual::Core::RemoteSettingsToJson(*s_abTestConfig));
    Log::Info("remote config: AdConditionConfig {}", Hypercasual::Core::RemoteSettingsToJson(*s_adConditionConfig));
    Log::Info("remote config: AbBonusConfig {}", Hypercasual::Core::RemoteSettingsToJson(*s_abBonusConfig));
    OnInitFinishedEvent.Raise();
}
