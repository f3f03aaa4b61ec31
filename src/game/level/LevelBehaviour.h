#pragma once
// On the root of a stage: the parts hidden while the field is handed to the next stage
// (the gate, the locks, obstacles the falling blobs must not catch on).
#include <vector>

#include "engine/core/Component.h"

class LevelBehaviour : public blob::Component {
public:
    void Hide();

    std::vector<blob::Weak<blob::Node>> levelParts;  // authored
};
