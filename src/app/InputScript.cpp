/*
 * Turns JSON lines into platform events and hands them to the app when their frames come. Parse
 * runs each line through ReadEvent, stops at the first bad one and sorts the result by frame; Load
 * only reads a file and passes its text on to Parse. The constructor scales the positions once and
 * does not sort, so it relies on a list already in frame order. InjectDue then walks that list
 * with the cursor `next`, which only moves forward.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Time.h"

namespace blob {

namespace {

using json = nlohmann::json;

bool ReadNumber(const json& j, const char* name, float& out, std::string& error) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number()) {
        error = std::string("\"") + name + "\" must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadEvent(const json& j, ScriptEvent& e, std::string& error) {
    if (!j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto frame = j.find("frame");
    // 12.0 is refused as well as -1, since JSON numbers with a fraction part do not count as
    // integers.
    if (frame == j.end() || !frame->is_number_integer() || frame->get<std::int64_t>() < 0) {
        error = "\"frame\" must be a whole number from 0";
        return false;
    }
    e.frame = frame->get<std::int64_t>();
    const auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        error = "\"type\" must be one of down, move, up, focus, quit";
        return false;
    }
    const std::string& t = type->get_ref<const std::string&>();
    using T = PlatformEvent::Type;
    if (t == "down" || t == "move" || t == "up") {
        e.event.type = t == "down" ? T::PointerDown : (t == "move" ? T::PointerMove : T::PointerUp);
        return ReadNumber(j, "x", e.event.pixel.x, error) && ReadNumber(j, "y", e.event.pixel.y, error);
    }
    if (t == "focus") {
        const auto value = j.find("value");
        if (value == j.end() || !value->is_boolean()) {
            error = "\"value\" of a focus event must be true or false";
            return false;
        }
        e.event.type = value->get<bool>() ? T::FocusGained : T::FocusLost;
        return true;
    }
    if (t == "quit") {
        e.event.type = T::Quit;
        return true;
    }
    error = "unknown type \"" + t + "\" (down, move, up, focus, quit)";
    return false;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Blank lines still raise `number`, so errors match the file. "\r" is in the set because
        // the file is opened as binary and may carry Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions off, bad text gives a discarded value instead of a throw.
        const json j = json::parse(line, nullptr, false);
        ScriptEvent e;
        std::string why;
        if (j.is_discarded()) why = "not valid JSON";
        else ReadEvent(j, e, why);
        // An empty `why` is the only sign of success here, so each failing path in ReadEvent must
        // set a message.
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Events are appended; those read before a bad line stay in `out` when Parse fails.
        out.push_back(e);
    }
    // Stable, so a "down" and an "up" on the same frame keep their order in the file.
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), out, error);
}

InputScript::InputScript(App& app, std::vector<ScriptEvent> list, Vector2 drawable) : app(app), events(std::move(list)) {
    // A 540 x 960 drawable gives a scale of 0.5 on both axes, so x 540 becomes 270.
    const Vector2 scale(drawable.x / REFERENCE_WIDTH, drawable.y / REFERENCE_HEIGHT);
    for (ScriptEvent& e : events) e.event.pixel *= scale;
}

void InputScript::InjectDue() {
    // The app reads injected events at the start of a frame, so at the end of frame 119 those for
    // frame 120 must go in.
    const std::int64_t upcoming = Time::FrameCount() + 1;
    while (next < events.size() && events[next].frame <= upcoming) app.InjectEvent(events[next++].event);
}

}  // namespace blob
