#include "app/Scenes.h"

#include "engine/app/App.h"
#include "engine/render/RenderSamples.h"

namespace blob {

const char* FirstSceneName() { return "boot"; }

void RegisterScenes(App& app, const CommandLine&, const std::string&) {
    // Until the game scenes exist: an empty field coloured like the game's sky.
    app.RegisterScene("boot", [&app](Scene&) { app.SetClearColor(Color::FromHex(0x7ec8e3)); });
    // The renderer's features in one animated scene, for a look in a window.
    app.RegisterScene("render", [](Scene& s) { samples::BuildShowcase(s); });
}

}  // namespace blob
