#pragma once
// Fetches the three remote A/B records once per run and publishes them in class-wide
// holders that the whole game reads. Publishing happens when the publisher SDK reports
// that it has initialised or, failing that, 5 s of real time after the loader's first
// frame, whichever comes first; then OnInitFinishedEvent is raised. The records never
// change afterwards.
//
// Reading a holder before publishing is a mistake of the caller: it is logged and the
// defaults are returned, so nothing crashes.
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/services/AbBonusConfig.h"
#include "game/services/AbTestConfig.h"
#include "game/services/AdConditionConfig.h"
#include "game/services/RemoteConfigReference.h"
#include "ports/PublisherSdk.h"

class RemoteConfigLoader : public blob::SceneSingleton<RemoteConfigLoader> {
public:
    static constexpr float EMERGENCY_DELAY_SECONDS = 5.0f;

    // --- the class-wide holders
    static const ::AbTestConfig& AbTestConfig();
    static const ::AdConditionConfig& AdConditionConfig();
    static const ::AbBonusConfig& AbBonusConfig();
    static bool IsLoaded() { return s_loaded; }

    // Raised once, right after the holders are set.
    static inline blob::Event<> OnInitFinishedEvent;
    static blob::EventToken SubscribeOnInitFinishedEvent(std::function<void()> action);
    static void UnsubscribeOnInitFinishedEvent(blob::EventToken token);

    // Sets the holders as a finished load does, without raising anything. For tests and
    // tools that need given switches; a later load of the same run does not replace them.
    static void SetRecords(const ::AbTestConfig& ab, const ::AdConditionConfig& ad, const ::AbBonusConfig& bonus);
    // Empties the holders and drops every handler: a fresh run, for tests.
    static void ResetRecords();

    // Authored, not read.
    bool overLoadRemoteSettings = false;
    RemoteConfigReference m_remoteConfigReference;

    void OnTamberlyInitFinished();
    // Reads the three records from the SDK, publishes them and raises the event; once per run.
    void InitializeABTest();
    // Drops the subscription to the SDK's notification.
    void OnUnloading();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    blob::Routine EmergencyDelay();

    Hypercasual::Core::SdkToken m_sdkSubscription = 0;
    blob::RoutineHandle m_emergencyDelay;
    double m_firstFrameRealTime = 0;

    static inline std::optional<::AbTestConfig> s_abTestConfig;
    static inline std::optional<::AdConditionConfig> s_adConditionConfig;
    static inline std::optional<::AbBonusConfig> s_abBonusConfig;
    static inline bool s_loaded = false;
};
