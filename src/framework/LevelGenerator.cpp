/*
 * Builds level instances, joins each to the one before and remembers them by level number. Two
 * records are kept: the collector's, and a map from level to weak references in order of creation.
 * Clearing goes through the collector first and then updates the map. Instances destroyed
 * elsewhere leave dead references, which Live sweeps out when a level is next queried.
 */
#include "framework/LevelGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/LevelInfo.h"
#include "framework/LevelManager.h"

namespace Hypercasual::Core {

namespace {
std::int32_t CurrentLevel() {
    LevelManager* manager = LevelManager::Instance();
    return manager ? manager->Level() : LevelTracker::DEFAULT_LEVEL;
}
}  // namespace

void LevelGenerator::Initialize() {
    // Created before the base call, which asks for the positioner in order to initialise it.
    positioner = std::make_unique<LevelPositioner>();
    Generator::Initialize();
}

blob::Node* LevelGenerator::Generate(const blob::Prefab* template_) { return Generate(template_, CurrentLevel()); }

blob::Node* LevelGenerator::Generate(const blob::Prefab* template_, std::int32_t level) {
    if (!template_) {
        blob::Log::Error("LevelGenerator: no template for level {}; nothing generated", level);
        return nullptr;
    }
    if (!positioner) Initialize();
    blob::Node* instance = Instantiate(*template_, nullptr);
    if (!instance) return nullptr;
    instance->AddComponent<LevelInfo>()->SetLevel(level);

    PlacementData data;
    data.generator = this;
    data.instance = instance;
    // Points into lastGeneratedEntity, so that member may be overwritten only after Place has
    // returned. Clearing does not reset it: a level built after a clear still gets a previous
    // interval, whose nodes may be gone.
    data.previous = lastGeneratedEntity ? &*lastGeneratedEntity : nullptr;
    positioner->Place(data);
    lastGeneratedEntity = data.placed;

    level_generatedEntity_relations[level].emplace_back(instance);
    EnsureCollector()->Collect(instance);
    return instance;
}

// Through the collector when it holds the instance, so both records agree.
void LevelGenerator::DestroyInstance(blob::Node* instance) {
    // Leaves the level lists alone; callers remove the entry themselves.
    if (!EnsureCollector()->Clear(instance)) instance->GetScene().Destroy(instance);
}

// Null means the level has no record, an empty list that its instances are all gone. The pointer
// is valid only until the level's entry is erased.
std::vector<blob::Weak<blob::Node>>* LevelGenerator::Live(std::int32_t level) {
    auto it = level_generatedEntity_relations.find(level);
    if (it == level_generatedEntity_relations.end()) return nullptr;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return !w; }), list.end());
    return &list;
}

// Keeps that distinction: after Clear(level) the result is nullopt, but after ClearFirst removes
// the last instance it is an empty vector.
std::optional<std::vector<blob::Node*>> LevelGenerator::GetLevels(std::int32_t level) {
    auto* list = Live(level);
    if (!list) return std::nullopt;
    std::vector<blob::Node*> out;
    for (const auto& w : *list) out.push_back(w.Get());
    return out;
}

std::optional<std::vector<blob::Node*>> LevelGenerator::GetLevels() { return GetLevels(CurrentLevel()); }

blob::Node* LevelGenerator::GetLevel(std::int32_t level) {
    auto* list = Live(level);
    // New instances are appended, so the front is the oldest one still alive.
    return list && !list->empty() ? list->front().Get() : nullptr;
}

blob::Node* LevelGenerator::GetLevel() { return GetLevel(CurrentLevel()); }

void LevelGenerator::Clear() {
    for (auto& [level, list] : level_generatedEntity_relations)
        for (auto& w : list)
            if (blob::Node* n = w.Get()) DestroyInstance(n);
    level_generatedEntity_relations.clear();
}

void LevelGenerator::Clear(std::int32_t level) {
    auto it = level_generatedEntity_relations.find(level);
    if (it == level_generatedEntity_relations.end()) return;
    for (auto& w : it->second)
        if (blob::Node* n = w.Get()) DestroyInstance(n);
    level_generatedEntity_relations.erase(it);
}

void LevelGenerator::Clear(blob::Node* instance) {
    // An instance the collector does not hold changes nothing, in either record.
    if (!EnsureCollector()->Clear(instance)) return;
    for (auto& [level, list] : level_generatedEntity_relations)
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& w) { return !w || w.Get() == instance; }),
                   list.end());
}

bool LevelGenerator::ClearFirst(std::int32_t level) {
    auto* list = Live(level);
    if (!list || list->empty()) return false;
    blob::Node* first = list->front().Get();
    // The raw pointer is taken before its entry is dropped. With A and B under a level, the first
    // call destroys A, the second B, and a third returns false.
    list->erase(list->begin());
    DestroyInstance(first);
    return true;
}

bool LevelGenerator::ClearFirst() { return ClearFirst(CurrentLevel()); }

void LevelGenerator::ResetPosition() {
    blob::Log::Warn("LevelGenerator: levels keep joining where the last one ended; ResetPosition does nothing");
}

}  // namespace Hypercasual::Core
