#pragma once
// The first scene's controller: opens the game scene no earlier than minDuration seconds
// after start and never before the remote configuration has been published.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class PreLoadScene : public blob::Component {
public:
    float minDuration = 1;
    std::string m_sceneGame;  // empty or unknown: stay
    bool shouldLoad = false;

    void LoadScene() { shouldLoad = true; }

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    blob::Routine Delay();
    blob::EventToken token = 0;
};
