#pragma once
// On objects the build for mainland China must not have: they remove themselves there.
#include "engine/core/Component.h"

class DisableForChina : public blob::Component {
protected:
    void OnCreate() override;
};
