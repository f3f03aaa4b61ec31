#pragma once
// The area of the merge offer's rewarded button; the offer only keeps a reference to it.
#include "engine/core/Component.h"

class RvPanel : public blob::Component {};
