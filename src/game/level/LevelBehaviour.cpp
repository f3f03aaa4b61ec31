/*
 * Switches off the stage's listed parts, skipping those already destroyed.
 */
#include "game/level/LevelBehaviour.h"

void LevelBehaviour::Hide() {
    for (auto& part : levelParts)
        if (blob::Node* n = part.Get()) n->SetActive(false);
}
