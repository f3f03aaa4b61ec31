/*
 * Connects the switches to the sound and haptic managers and swaps advertisements while the panel
 * is open. OnInit attaches the handlers once; each opening then reloads the switches from the
 * managers, so changes made elsewhere show up. OnOpen and OnClose form a pair: what the first
 * hides or shows, the second reverses, with reopenPush carrying the earlier state between them.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/ui/PanelManager.h"
#include "engine/ui/Toggle.h"
#include "game/services/AdsName.h"
#include "game/services/HapticManager.h"
#include "game/services/OriginAdsRect.h"
#include "game/services/SoundManager.h"
#include "ports/PublisherSdk.h"

using namespace blob;
using Hypercasual::Core::PublisherSdk;

void SettingsPanel::OnInit() {
    // The consent answer may come after the panel is gone, so the callback holds a weak handle and
    // checks it before touching the button.
    Weak<SettingsPanel> self(this);
    PublisherSdk::Current().IsPrivacyConsentApplicable([self](bool applies) {
        if (SettingsPanel* p = self.Get(); p && p->GDPRButton) p->GDPRButton->SetActive(applies);
    });
    if (soundToggle)
        soundToggle->onValueChanged.Add([](bool on) {
            if (SoundManager* sound = SoundManager::Instance()) sound->SetIsSoundActive(on);
        });
    if (musicToggle)
        musicToggle->onValueChanged.Add([](bool on) {
            if (SoundManager* sound = SoundManager::Instance()) sound->SetIsMusicActive(on);
        });
    if (vibrationToggle) vibrationToggle->onValueChanged.Add([](bool on) { HapticManager::SetHapticActive(on); });
}

void SettingsPanel::ShowSwitches() {
    // Without a sound manager the stored switches are what the next one will read.
    if (SoundManager* sound = SoundManager::Instance()) {
        // Set without notifying, or showing the stored state would run the handlers from OnInit
        // and write it back.
        if (soundToggle) soundToggle->SetIsOnWithoutNotify(sound->IsSoundActive());
        if (musicToggle) musicToggle->SetIsOnWithoutNotify(sound->IsMusicActive());
    }
    if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(HapticManager::IsHapticActive());
}

void SettingsPanel::OnOpen() {
    ShowSwitches();
    // Read before the push item is hidden, so that OnClose brings it back only if it was open
    // beforehand.
    reopenPush = OriginAdsRect::isPushItemOpen;
    if (OriginAdsRect* ads = OriginAdsRect::Instance) {
        if (reopenPush) ads->PushVisible(false, false);
        ads->ShowAds_Portrait(AdsName::load_msg, NATIVE_RATE);
    }
}

void SettingsPanel::OnClose() {
    if (OriginAdsRect* ads = OriginAdsRect::Instance) {
        ads->HideAds(AdsName::load_msg);
        if (reopenPush) ads->PushVisible(true, false);
    }
    reopenPush = false;
}

void SettingsPanel::ShowGDPRSettings() { PublisherSdk::Current().ShowPrivacySettings(); }

void SettingsPanel::OpenPanel() {
    if (PanelManager* panels = PanelManager::Instance()) panels->Open(this);
}

void SettingsPanel::ClosePanel() {
    if (PanelManager* panels = PanelManager::Instance()) panels->Close(this);
}
