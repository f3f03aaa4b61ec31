#pragma once
// The game's screens over an empty field, to click through the flow: the first touch
// starts the level, each touch scores, a full bar wins, a swipe down loses.
namespace blob {
class App;
void RegisterScreensScene(App& app);
}  // namespace blob
