/*
 * Plays the game by injecting pointer events, one decision per Update. A drop takes many frames:
 * ChooseTarget fixes an x, Press puts the finger down, MoveTo drags until the launcher is close
 * enough, and Lift releases and starts a rest. The phase and nextActionFrame carry this from frame
 * to frame, and finger holds the last injected position, from which the next move or lift
 * continues.
 */
#include "app/GameBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/ui/LosePanel.h"
#include "game/ui/WinPanel.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

namespace {
constexpr float AIM_TOLERANCE = 0.05f;
constexpr float MAX_PIXELS_PER_FRAME = 40;
// Odd, so that one column falls exactly on x = 0, the middle of the symmetric range.
constexpr int COLUMNS = 11;

float Top(const BlobComputer* b) { return b->GetNode().Position().y + b->Radius(); }
}  // namespace

void GameBot::Update() {
    if (Time::FrameCount() < nextActionFrame) return;
    const BlobSpawner* spawner = BlobSpawner::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!spawner || !levels) return;
    if (phase == Phase::Aiming) {
        const float x = spawner->GetNode().Position().x;
        const float left = target - x;
        // The launcher's real position is read again each frame, so the drag corrects itself. The
        // counter guarantees an end if the target can't be reached, and a blob that is no longer
        // held also ends the press, so the finger is never left down.
        if (std::abs(left) <= AIM_TOLERANCE || ++aimFrames >= maxAimFrames || !spawner->CurrentBlob()) {
            Lift();
            return;
        }
        // The distance in world units becomes a finger step of at most 40 pixels: 1.2 units at 100
        // pixels per unit asks for 120 and is cut to 40.
        const float px = std::clamp(left * PixelsPerUnit(), -MAX_PIXELS_PER_FRAME, MAX_PIXELS_PER_FRAME);
        MoveTo({finger.x + px, finger.y});
        return;
    }
    if (levels->IsWon() || levels->IsLost()) {
        // Set after the tap because Lift has already written its shorter rest there. If no button
        // could be tapped, nothing is delayed and the next frame tries again.
        if (TapResultButton()) nextActionFrame = Time::FrameCount() + 30;
        return;
    }
    if (levels->IsNotPlaying()) {
        // The first touch starts the level (and drops what is held where it is).
        Press(PressPoint());
        Lift();
        return;
    }
    if (!spawner->CurrentBlob() || !spawner->CanSpawn() || !spawner->canDrop || !spawner->CanMove()) return;
    // Chosen once per drop and kept while aiming, even if the pile shifts meanwhile.
    target = ChooseTarget();
    aimFrames = 0;
    Press(PressPoint());
    phase = Phase::Aiming;
}

// Gives 0, the middle, when there is no held blob or no field.
float GameBot::ChooseTarget() const {
    const BlobSpawner* spawner = BlobSpawner::Instance();
    const BlobManager* field = BlobManager::Instance();
    const BlobComputer* held = spawner ? spawner->CurrentBlob() : nullptr;
    if (!held || !field) return 0;
    const float r = held->Radius();
    // Keeps the blob's edge within maxX. The min and max with 0 ensure lo <= hi, which std::clamp
    // requires: a radius larger than maxX gives 0 for both.
    const float lo = std::min(r - spawner->maxX, 0.0f), hi = std::max(spawner->maxX - r, 0.0f);
    const float launcherY = spawner->GetNode().Position().y;

    const BlobComputer* best = nullptr;
    for (const BlobComputer* b : field->Blobs()) {
        const float x = b->GetNode().Position().x;
        if (b->Size() != held->Size() || b->GetNode().Position().y > launcherY) continue;
        // A blob centred up to half a radius out of reach still counts, as one dropped at the
        // limit can touch it; the result is clamped back into range.
        if (x < lo - r * 0.5f || x > hi + r * 0.5f) continue;
        if (!best || Top(b) > Top(best)) best = b;
    }
    if (best) return std::clamp(best->GetNode().Position().x, lo, hi);

    // The column whose pile reaches least high; the middle breaks ties.
    float bestX = 0, bestHeight = std::numeric_limits<float>::max();
    for (int i = 0; i < COLUMNS; ++i) {
        const float x = LerpF(lo, hi, static_cast<float>(i) / static_cast<float>(COLUMNS - 1));
        // A column with nothing in it keeps this lowest value and so beats any column that holds a
        // blob.
        float height = -std::numeric_limits<float>::max();
        for (const BlobComputer* b : field->Blobs())
            if (std::abs(b->GetNode().Position().x - x) < r + b->Radius()) height = std::max(height, Top(b));
        // Heights within 0.01 count as equal, and then the x nearer to 0 wins. Two empty columns
        // tie in this way too.
        if (height < bestHeight - 0.01f || (std::abs(height - bestHeight) <= 0.01f && std::abs(x) < std::abs(bestX))) {
            bestHeight = height;
            bestX = x;
        }
    }
    return bestX;
}

// Inverts the launcher's input scaling, from pixels to inches to world units: 0.01 inches per
// pixel with a scale of 2 gives 50 pixels per unit. The lower bound on inches avoids a division by
// zero.
float GameBot::PixelsPerUnit() const {
    const BlobSpawner* spawner = BlobSpawner::Instance();
    const Input* input = Input::Current();
    const float inchesPerPixel = input ? input->ToInches({1, 1}).x : 0.01f;
    const float scale = spawner && spawner->inputScale > 0 ? spawner->inputScale : 1.0f;
    return 1.0f / (scale * std::max(inchesPerPixel, 1e-4f));
}

// pressY is given for the 1080 x 1920 reference screen; a window of another size gets the
// same spot (in a 486 px wide window x = 540 missed the window and the bot never started).
Vector2 GameBot::PressPoint() const {
    const Vector2 screen = App::Get().GetPlatform().DrawableSize();
    // On a 540 x 960 screen with pressY 700 this gives (270, 350).
    return {screen.x * 0.5f, pressY * screen.y / 1920.0f};
}

void GameBot::Press(Vector2 pixel) {
    finger = pixel;
    PlatformEvent e{PlatformEvent::Type::PointerDown};
    e.pixel = pixel;
    App::Get().InjectEvent(e);
}

void GameBot::MoveTo(Vector2 pixel) {
    finger = pixel;
    PlatformEvent e{PlatformEvent::Type::PointerMove};
    e.pixel = pixel;
    App::Get().InjectEvent(e);
}

// Releases at the last finger position and always returns to Idle. Lifting in frame 100 with a
// rest of 12 allows the next action in frame 112.
void GameBot::Lift() {
    PlatformEvent e{PlatformEvent::Type::PointerUp};
    e.pixel = finger;
    App::Get().InjectEvent(e);
    phase = Phase::Idle;
    nextActionFrame = Time::FrameCount() + restFrames;
}

// Finds the first button under the open result panel and taps its centre on screen. Returns false
// without sending any event if a link in that chain is missing, so Update can retry.
bool GameBot::TapResultButton() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels) return false;
    Panel* open = nullptr;
    if (panels->IsOpen<WinPanel>()) open = panels->Get<WinPanel>();
    else if (panels->IsOpen<LosePanel>()) open = panels->Get<LosePanel>();
    if (!open) return false;
    const Button* button = open->GetNode().GetComponentInChildren<Button>();
    const RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = rect ? rect->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return false;
    const UiFrame frame = rect->CanvasFrame();
    const Vector2 centre = (canvas->CanvasToScreen(frame.CanvasMin()) + canvas->CanvasToScreen(frame.CanvasMax())) * 0.5f;
    Press(centre);
    Lift();
    return true;
}
