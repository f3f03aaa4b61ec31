/*
 * Writes the state of the game as one JSON object per line, for the frames that LateUpdate lets
 * through. Open must succeed first; until then the null file handle makes LateUpdate do nothing.
 * WriteLine gathers the values from the managers into a reused text buffer and writes it in one
 * go, and Close can be called at any time.
 */
#include "app/GameTrace.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/GameStateManager.h"
#include "game/level/LevelController.h"

using Hypercasual::Core::LevelManager;
using LevelStateType = Hypercasual::Core::LevelManager::LevelStateType;
using Hypercasual::Core::ScoreManager;

namespace {
const char* StateName(LevelStateType s) {
    switch (s) {
        case LevelStateType::Playing: return "Playing";
        case LevelStateType::Paused: return "Paused";
        case LevelStateType::Won: return "Won";
        case LevelStateType::Lost: return "Lost";
        case LevelStateType::NotPlaying: return "NotPlaying";
    }
    // Reached only by a value outside the listed states. With no default case in the switch,
    // compilers can warn when a new state is added but not named here.
    return "NotPlaying";
}
}  // namespace

GameTrace::~GameTrace() { Close(); }

// Closes an earlier trace first, so its handle is not lost. Mode "w" empties an existing file.
bool GameTrace::Open(const std::string& path) {
    Close();
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        blob::Log::Error("trace file '{}' cannot be written; no trace", path);
        return false;
    }
    line.reserve(32768);
    return true;
}

// Clearing the handle makes a second call harmless, which matters because both OnDestroy and the
// destructor call this.
void GameTrace::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

void GameTrace::OnDestroy() { Close(); }

void GameTrace::LateUpdate() {
    // The test for every < 1 must come before the modulo, which would divide by zero. With every =
    // 5, frames 5, 10, 15 and so on are written.
    if (!file || every < 1 || blob::Time::FrameCount() % every != 0) return;
    WriteLine();
}

// A missing manager yields 0, NotPlaying, null, false or an empty list, so every line has the same
// top-level keys. Doubled braces in the format strings print as single ones.
void GameTrace::WriteLine() {
    line.clear();
    auto out = std::back_inserter(line);
    const LevelManager* levels = LevelManager::Instance();
    const ScoreManager* score = ScoreManager::Instance();
    const LevelController* controller = LevelController::Instance();
    const GameStateManager* state = GameStateManager::Instance();
    fmt::format_to(out, "{{\"frame\":{},\"time\":{:.3f},\"level\":{},\"stage\":{},\"levelState\":\"{}\",\"score\":{},\"bestScore\":{}",
                   blob::Time::FrameCount(), blob::Time::GameTimeD(), levels ? levels->Level() : 0,
                   controller ? controller->CurrentStage() : 0,
                   StateName(levels ? levels->LevelState() : LevelStateType::NotPlaying), score ? score->Score() : 0,
                   score ? score->BestScore() : 0);
    fmt::format_to(out, ",\"blobs\":[");
    const BlobManager* field = BlobManager::Instance();
    bool first = true;
    if (field) {
        for (const BlobComputer* b : field->Blobs()) {
            const blob::Vector3 c = b->GetNode().Position();
            fmt::format_to(out, "{}{{\"size\":{},\"x\":{:.3f},\"y\":{:.3f},\"particles\":{}}}", first ? "" : ",", b->Size(),
                           c.x, c.y, b->BlobParticles().size());
            first = false;
        }
    }
    fmt::format_to(out, "],\"held\":");
    const BlobSpawner* spawner = BlobSpawner::Instance();
    if (const BlobComputer* held = spawner ? spawner->CurrentBlob() : nullptr)
        fmt::format_to(out, "{{\"size\":{},\"x\":{:.3f}}}", held->Size(), spawner->GetNode().Position().x);
    else
        fmt::format_to(out, "null");
    fmt::format_to(out, ",\"locks\":[");
    // Reset for the second list; otherwise its first entry would start with a comma whenever blobs
    // were written.
    first = true;
    if (field && field->finish) {
        for (const blob::Weak<DoorLock>& entry : field->finish->DoorLocks()) {
            const DoorLock* lock = entry.Get();
            // The entries are weak, so a lock may be gone. Skipping it leaves first unchanged and
            // no stray comma appears.
            if (!lock) continue;
            fmt::format_to(out, "{}{{\"size\":{},\"opened\":{}}}", first ? "" : ",", lock->Size(), lock->IsOpened());
            first = false;
        }
    }
    fmt::format_to(out, "],\"transition\":{}}}\n", state && state->IsTransitionInProgress());
    // Goes through the C library's buffer without a flush, so the last lines may reach the disk
    // only when Close runs.
    std::fwrite(line.data(), 1, line.size(), file);
}
