#pragma once
// The advertisement layout: sizes and places the native card, shows and hides the native
// push video, answers the back key (the quit screen, or the payment service's own exit
// dialog), reads the "vlogo" switch that allows advertisement icons, and tells the
// distribution channels apart. One per run: the latest created is the Instance.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ports/RegionalAdsSdk.h"

namespace blob { class RectTransform; }
class QuitScreen;

class OriginAdsRect : public blob::Component {
public:
    static constexpr float screenRate34 = 4.0f / 3.0f;
    static constexpr float screenRate169 = 16.0f / 9.0f;
    static constexpr float VLOGO_FIRST_WAIT = 0.5f;
    static constexpr float VLOGO_RETRY_SECONDS = 1.5f;
    static constexpr int VLOGO_TRIES = 6;

    // --- authored
    blob::RectTransform* rectTrans = nullptr;  // not read
    blob::RectTransform* realTrans = nullptr;  // the card's area in ShowAds4_3
    QuitScreen* quitScreen = nullptr;
    blob::RectTransform* pushItem = nullptr;   // the push video's area
    blob::Vector3 realTransOriginPos{0};       // not read
    blob::Node* GM_Button = nullptr;           // not read
    std::string adsName;                       // not read

    static inline OriginAdsRect* Instance = nullptr;
    static inline bool isLoadMsgOpened = false;
    static inline bool isPushItemOpen = false;
    static bool IsLoadMsgOpened() { return isLoadMsgOpened; }

    bool isGetCustomerSwitch = false;
    bool IsAudioShowAds() const { return isAudioShowAds; }
    void SetIsAudioShowAds(bool on) { isAudioShowAds = on; }

    // Screen size in pixels for the card layout: the app's drawable size unless set (tests).
    blob::Vector2 screenSizeOverride{0, 0};
    blob::Vector2 ScreenPixels() const;

    void ShowAds_Portrait(std::string_view adsName, float rate);
    void ShowAds4_3(std::string_view adName);
    void HideAds(std::string_view adName);
    void PushVisible(bool visible, bool isShowDiaPanle);
    static void TjAdReadyPos(std::string_view place);
    // Opens the full-screen placement when the SDK says it is due at `count` (the stage).
    void OpenPlaqueAds(std::string_view adsName, std::int32_t count);
    // The back key: the payment service's exit dialog if it has one, else the quit screen.
    void OnBackKey();

    static bool isOppo();
    static bool isVivo();
    static bool isXiaomi();
    // Class-wide flags back to their start values (tests, a fresh run).
    static void ResetStatics();

    // A UI rectangle in screen pixels, top-left origin, as the SDK takes it.
    static blob::ScreenRect ToScreenRect(const blob::RectTransform& rect);

protected:
    void OnCreate() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    blob::Routine CheckAdsIcon();

    bool isAudioShowAds = true;
    blob::EventToken backToken = 0;
};
