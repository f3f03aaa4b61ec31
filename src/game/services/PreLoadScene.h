#pragma once
// The first scene's controller: opens the game scene once at least minDuration seconds
// have passed and the remote A/B records are published, whichever comes later.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PreLoadScene : public blob::Component {
public:
    float minDuration = 1.0f;
    std::string m_sceneGame = "game";
    bool shouldLoad = false;

    // Handler of the records' publication.
    void LoadScene() { shouldLoad = true; }
    // Whether the game scene has been asked for (the load itself follows at the end of
    // that frame).
    bool LoadRequested() const { return loadRequested; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    blob::Routine Delay();
    void Unsubscribe();

    blob::EventToken initFinished = 0;
    bool loadRequested = false;
};
