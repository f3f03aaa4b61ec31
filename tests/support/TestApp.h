#pragma once
// A headless app with an in-memory store and fixed 1/60 s frames, for one test.
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"

namespace blob::test {

class TestApp {
public:
    explicit TestApp(AppConfig config = {}) {
        config.headless = true;
        auto store = std::make_unique<MemoryStore>();
        m_store = store.get();
        m_app = std::make_unique<App>(config, std::move(store));
    }
    App& app() { return *m_app; }
    Scene& scene() { return m_app->GetScene(); }
    MemoryStore& store() { return *m_store; }
    void Frames(int n) { m_app->RunFrames(n); }
    void Frame() { m_app->Tick(); }

private:
    std::unique_ptr<App> m_app;
    MemoryStore* m_store;
};

}  // namespace blob::test
