#include "engine/store/StoreFactory.h"

#include "engine/store/MemoryStore.h"

namespace blob {
std::unique_ptr<KeyValueStore> OpenDurableStore(const std::string&) { return std::make_unique<MemoryStore>(); }
}  // namespace blob
