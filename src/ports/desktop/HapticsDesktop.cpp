/*
 * Turns a haptic pattern into one controller rumble, or into a log line when that is not possible.
 * Play and Vibrate both pass through Perform, which asks Impl for an attached controller on each
 * call, so plugging one in or out during play needs no event handling.
 */
#include "ports/desktop/HapticsDesktop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace blob {

struct HapticsDesktop::Impl {
    bool subsystem = false;
    SDL_GameController* controller = nullptr;
    bool loggedMissing = false;

    SDL_GameController* Controller() {
        if (!subsystem) return nullptr;
        // The open controller is kept while attached; otherwise its handle is closed before the
        // search, which takes the first one that opens.
        if (controller && SDL_GameControllerGetAttached(controller)) return controller;
        if (controller) SDL_GameControllerClose(controller);
        controller = nullptr;
        SDL_GameControllerUpdate();  // notices controllers plugged in since the last look
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i)
            if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
        if (controller) {
            Log::Info("haptics: rumbling '{}'", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "controller");
            // Lets the notice about a missing controller appear once more after this one is gone.
            loggedMissing = false;
        }
        return controller;
    }
};

HapticsDesktop::HapticsDesktop() : m_impl(std::make_unique<Impl>()) {
    m_impl->subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_impl->subsystem) Log::Warn("haptics: no game controller support ({}); vibrations are only logged", SDL_GetError());
}

HapticsDesktop::~HapticsDesktop() {
    if (m_impl->controller) SDL_GameControllerClose(m_impl->controller);
    if (m_impl->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

HapticsDesktop::Rumble HapticsDesktop::RumbleFor(const HapticPattern& pattern) {
    // At strength 0.8, sharpness 0 gives low 0.8 and high 0.24; sharpness 1 gives low 0.24 and
    // high 0.8.
    const float strength = pattern.MaxStrength(), sharp = pattern.MeanSharpness();
    // The big motor carries the weight, the small one the crispness.
    return {strength * (1.0f - 0.7f * sharp), strength * (0.3f + 0.7f * sharp), pattern.TotalMs()};
}

void HapticsDesktop::Perform(const HapticPattern& pattern, const char* name) {
    if (pattern.count == 0) return;
    const Rumble r = RumbleFor(pattern);
    if (SDL_GameController* c = m_impl->Controller()) {
        // Clamped first, because converting a float outside the range of Uint16 is undefined.
        auto motor = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
        // A controller that refuses the rumble falls through to the log and counts as logged.
        if (SDL_GameControllerRumble(c, motor(r.low), motor(r.high), Uint32(r.ms)) == 0) {
            ++m_rumbled;
            return;
        }
    }
    if (!m_impl->loggedMissing) Log::Info("haptics: no rumbling controller; vibrations go to the debug log");
    m_impl->loggedMissing = true;
    ++m_logged;
    Log::Debug("haptics: {} ({} ms, low {:.2f}, high {:.2f})", name, r.ms, r.low, r.high);
}

void HapticsDesktop::Play(HapticType type) { Perform(HapticPattern::For(type), HapticTypeName(type)); }
void HapticsDesktop::Vibrate() { Perform(HapticPattern::PlainVibration(), "vibrate"); }
// This may open a controller, and it tells only that one is attached, not that it can rumble.
bool HapticsDesktop::IsSupported() const { return m_impl->Controller() != nullptr; }

}  // namespace blob
