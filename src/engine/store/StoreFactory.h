#pragma once
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace blob {
// The durable store `dataDir`/store.sqlite3. A damaged file (not a database, failing its
// integrity check, an unknown schema) is renamed to store.sqlite3.corrupt-<time>, never
// deleted, and a fresh store is used. When no durable store can be had (read-only folder or
// file, file locked by another process, a store of a newer version of the game), an
// in-memory store keeps the game running without saving; the file,
// if any, is left untouched. Every such case writes an error line. Never returns null.
std::unique_ptr<KeyValueStore> OpenDurableStore(const std::string& dataDir);
}  // namespace blob
