#pragma once
// A recorded sequence of input for reproducible runs: JSON lines, each one event at a
// frame, positions in pixels of the 1080 x 1920 reference screen with the origin at the
// bottom-left corner (as the engine's pointer events):
//     {"frame":120,"type":"down","x":540,"y":700}     also "move" and "up"
//     {"frame":900,"type":"focus","value":false}
//     {"frame":901,"type":"quit"}
// Blank lines are skipped. The events are injected into the app as the platform's own, so
// they take the same path as a finger, the window's focus or closing it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace blob {

class App;

struct ScriptEvent {
    std::int64_t frame = 0;
    PlatformEvent event;
};

class InputScript final : public FrameSystem {
public:
    static constexpr float REFERENCE_WIDTH = 1080, REFERENCE_HEIGHT = 1920;

    // False with `error` naming the line ("line 3: ...") on the first bad one.
    static bool Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
    static bool Load(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

    // Positions are scaled from the reference screen to `drawable`.
    InputScript(App& app, std::vector<ScriptEvent> events, Vector2 drawable);
    // Injects what is due by the next frame; the app handles it at that frame's start.
    void InjectDue();
    bool Finished() const { return next >= events.size(); }

    void OnEndOfFrame() override { InjectDue(); }

private:
    App& app;
    std::vector<ScriptEvent> events;
    std::size_t next = 0;
};

}  // namespace blob
