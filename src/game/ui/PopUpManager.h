#pragma once
// Holds the scene's floating-text controller for those who pop texts up.
#include "engine/core/Singleton.h"

class TextPopUpController;

class PopUpManager : public blob::SceneSingleton<PopUpManager> {
public:
    TextPopUpController* textPopUpController = nullptr;
    TextPopUpController* GetTextPopUpController() const { return textPopUpController; }
};
