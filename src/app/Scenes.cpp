#include "app/Scenes.h"

#include "engine/app/App.h"

namespace blob {

const char* FirstSceneName() { return "boot"; }

void RegisterScenes(App& app, const CommandLine&, const std::string&) {
    // Until the game scenes exist: an empty field coloured like the game's sky.
    app.RegisterScene("boot", [&app](Scene&) { app.SetClearColor(Color::FromHex(0x7ec8e3)); });
}

}  // namespace blob
