#pragma once
// The leaderboard shows the player's progress instead: the level number and its bar go.
#include "engine/core/Component.h"

class LevelProgressAlterator : public blob::Component {
public:
    blob::Node* m_LevelContainer = nullptr;    // authored
    blob::Node* m_LevelProgressBar = nullptr;  // authored

protected:
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }

private:
    void Apply();
};
