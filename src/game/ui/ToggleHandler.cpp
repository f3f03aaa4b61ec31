/*
 * Keeps a toggle in step with a setting held by a manager. The base class reads the state and
 * subscribes on enable, then unsubscribes on disable; the derived classes supply only the reading
 * and writing.
 */
#include "game/ui/ToggleHandler.h"

#include "engine/ui/Toggle.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

void ToggleHandler::OnEnable() {
    toggle = GetComponent<blob::Toggle>();
    if (!toggle) return;
    // Set silently, so showing the state is not taken for a player's flip.
    toggle->SetIsOnWithoutNotify(Refresh());
    changed = toggle->onValueChanged.Add([this](bool on) { OnButtonClicked(on); });
}

void ToggleHandler::OnDisable() {
    if (toggle) toggle->onValueChanged.Remove(changed);
    changed = 0;
}

bool MusicToggle::Refresh() {
    SoundManager* sound = SoundManager::Instance();
    // Without a sound manager the switch shows off.
    return sound && sound->IsMusicActive();
}

void MusicToggle::OnButtonClicked(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetIsMusicActive(on);
}

bool SoundToggle::Refresh() {
    SoundManager* sound = SoundManager::Instance();
    return sound && sound->IsSoundActive();
}

void SoundToggle::OnButtonClicked(bool on) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // Switched on before the sample is requested, so the request is made with sound active.
    sound->SetIsSoundActive(on);
    if (on) sound->PlaySound(SoundClipType::CollectDrops);
}

bool HapticToggle::Refresh() { return HapticManager::IsHapticActive(); }

void HapticToggle::OnButtonClicked(bool on) { HapticManager::SetHapticActive(on); }
