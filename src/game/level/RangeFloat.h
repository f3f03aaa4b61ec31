#pragma once
// A configured range of floats: the one the framework's range records define.
#include "framework/RangeInt.h"
