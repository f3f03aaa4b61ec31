#pragma once
// A merge: the kept (grown) blob first, the absorbed blob second.
#include "engine/core/Event.h"

class BlobComputer;

using BlobsMergedEvent = blob::Event<BlobComputer*, BlobComputer*>;
