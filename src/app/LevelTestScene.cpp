/*
 * Runs the level managers in a loop without the real game. The registered scene creates the
 * managers, a provider with two templates and a driver. The driver builds the current level,
 * rebuilds on each later OnLevelInit, and its routine starts, wins and completes levels through
 * the LevelManager. The driver reaches the managers through their Instance() calls, so they must
 * exist before its Start runs.
 */
#include "app/LevelTestScene.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "framework/LevelGenerationManager.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/services/RemoteConfigLoader.h"

namespace blob {

namespace {

using namespace Hypercasual::Core;

// A stage-like piece: a root with its two joining points, 12 units tall.
Prefab MakeLevelTemplate(const char* name) {
    // The lambda keeps the bare `name` pointer, so the text must outlive the prefab; string
    // literals do.
    return {name, [name](Scene& s, Node* parent) {
                Node* root = s.CreateNode(name, parent);
                s.CreateNode("Beginning", root)->SetLocalPosition({0, 6, 0});
                s.CreateNode("Ending", root)->SetLocalPosition({0, -6, 0});
                return root;
            }};
}

const Prefab& TemplateA() {
    // Static because the provider holds only the address, which has to stay valid however often
    // the scene is rebuilt.
    static const Prefab t = MakeLevelTemplate("level A");
    return t;
}
const Prefab& TemplateB() {
    static const Prefab t = MakeLevelTemplate("level B");
    return t;
}

// Plays: start, score, win, complete, and on to the next level, a second apart.
class LevelTestDriver : public Component {
protected:
    void Start() override {
        // The level manager woke first and already raised its first OnLevelInit.
        BuildCurrentLevel();
        // Added after the direct call above, so the first level is built once. The lambda captures
        // nothing, as BuildCurrentLevel is static.
        LevelManager::Instance()->OnLevelInit.Add([] { BuildCurrentLevel(); });
        StartRoutine(Play());
    }

private:
    static void BuildCurrentLevel() {
        const int n = LevelManager::Instance()->Level();
        Node* content = LevelGenerationManager::Instance()->GenerateLevel(n);
        // GenerateLevel may give null; the log then says "nothing" at height 0.
        Log::Info("leveltest: level {} built from '{}' at y {:.0f}", n, content ? content->Name() : "nothing",
                  content ? content->Position().y : 0.0f);
    }

    Routine Play() {
        // Each round has three waits of half a second, so a level takes about 1.5 seconds. The
        // loop has no exit of its own.
        for (;;) {
            co_await WaitSeconds(0.5f);
            LevelManager& levels = *LevelManager::Instance();
            levels.StartLevel();
            Log::Info("leveltest: level {} started", levels.Level());
            co_await WaitSeconds(0.5f);
            // Adds to the running score before the win, so the score is already raised when
            // WinLevel runs.
            ScoreManager::Instance()->SetScore(ScoreManager::Instance()->Score() + 120);
            levels.WinLevel();
            Log::Info("leveltest: level {} won with {} points", levels.Level(), ScoreManager::Instance()->Score());
            co_await WaitSeconds(0.5f);
            levels.CompleteLevel();
        }
    }
};

}  // namespace

void RegisterLevelTestScene(App& app) {
    app.RegisterScene("leveltest", [](Scene& s) {
        s.CreateNode("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
        Node* managers = s.CreateNode("managers");
        managers->AddComponent<ScoreManager>();
        managers->AddComponent<LevelManager>();
        Node* generation = s.CreateNode("LevelGenerationManager");
        auto* provider = generation->AddComponent<LevelProvider>();
        provider->levels = {&TemplateA(), &TemplateB()};
        s.CreateNode("generator", generation)->AddComponent<LevelGenerator>();
        generation->AddComponent<LevelGenerationManager>();
        s.CreateNode("driver")->AddComponent<LevelTestDriver>();
    });
}

}  // namespace blob
