#pragma once
#include <cstdint>

// The game's sound effects; the numbers are stored in authored data.
enum class SoundClipType : std::int32_t { Unassigned = 0, PlopFuse = 1, BlobDrop = 2, CollectDrops = 3, Unlock = 4 };
