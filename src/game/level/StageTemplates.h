#pragma once
// The authored stages (assets/stages/stages.json): the field every stage shares, the
// visual themes, and one template per stage for the classic and long-level variants and
// for the new levels. Templates are made once and live for the whole run.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/level/ZoningData.h"

// Sizes shared by every stage, in world units. The stage's Beginning is its top (y 0),
// its Ending the bottom (y -height); the next stage hangs below.
struct StageField {
    float halfWidth = 5;      // inner half-width between the walls
    float height = 26;        // Beginning to Ending
    float wallThickness = 2;
    float wallAbove = 10;     // walls reach this far above the Beginning (the launcher's room)
    float gateY = -21.5f;     // the gate's hinge line
    float lockDrop = 0.9f;    // locks hang this far below the gate
};

struct StagePeg { float x = 0, y = 0, r = 0.4f; };
struct StagePaddle { float x = 0, y = 0, length = 3, speed = 60; };
struct StageSpinner { float x = 0, y = 0, size = 1, speed = -60; };

struct StageDef {
    std::string name;
    std::int32_t theme = 0;
    std::vector<std::int32_t> locks;  // size steps, left to right
    std::vector<StagePeg> pegs;
    std::vector<StagePaddle> paddles;
    std::vector<StageSpinner> spinners;
};

struct StageTheme {
    std::string name;
    blob::Color wall, background;
};

class StageTemplates {
public:
    static constexpr const char* DEFAULT_PATH = "assets/stages/stages.json";
    // DEFAULT_PATH from the working folder, else next to the executable or above it.
    static std::string DefaultPath();
    // Loaded once from DefaultPath; empty (and logged) when the file is missing or bad.
    static StageTemplates& Shared();

    StageTemplates() = default;
    StageTemplates(const StageTemplates&) = delete;  // the templates point back at it
    StageTemplates& operator=(const StageTemplates&) = delete;

    // Replaces the content. False, logged and left empty on a missing file or bad data.
    bool Load(const std::string& path);
    bool LoadText(const std::string& text);

    const StageField& Field() const { return field; }
    const std::vector<const blob::Prefab*>& Classic() const { return classic; }
    const std::vector<const blob::Prefab*>& NewLevels() const { return newLevels; }
    const std::vector<const ZoningData*>& Zonings() const { return zoningPtrs; }
    const std::vector<StageDef>& ClassicDefs() const { return classicDefs; }
    const std::vector<StageDef>& NewLevelDefs() const { return newLevelDefs; }

private:
    void Clear();
    void MakeTemplates();

    StageField field;
    std::vector<StageTheme> themes;
    std::vector<StageDef> classicDefs, newLevelDefs;
    std::deque<ZoningData> zonings;  // stable addresses for the stages' ZoningManagers
    std::vector<const ZoningData*> zoningPtrs;
    std::deque<blob::Prefab> prefabs;  // stable addresses for the providers
    std::vector<const blob::Prefab*> classic, newLevels;
};
