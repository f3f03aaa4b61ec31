#pragma once
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace blob {
// The durable store in `dataDir`. A store that cannot be opened or fails its integrity
// check is moved aside and a fresh one is used; this never returns null.
std::unique_ptr<KeyValueStore> OpenDurableStore(const std::string& dataDir);
}  // namespace blob
