/*
 * Keeps integer settings in memory and chooses the store the whole process uses: the one set last
 * or, without one, a built-in in-memory store.
 */
#include "base/settings_store.h"

namespace tallomere {

namespace {
// Not owned: the store set here must outlive its use.
ISettingsStore* g_store = nullptr;
}

int MemorySettingsStore::ReadInt(std::string_view section, std::string_view key, int defaultValue) {
  // A missing key gives the default without adding an entry.
  const auto it = values_.find({std::string(section), std::string(key)});
  return it == values_.end() ? defaultValue : it->second;
}

void MemorySettingsStore::WriteInt(std::string_view section, std::string_view key, int value) {
  values_[{std::string(section), std::string(key)}] = value;
}

ISettingsStore& Settings() {
  static MemorySettingsStore fallback;
  // Looked up on every call, so a store set later takes effect at once. Values written to the
  // fallback before that are not carried over.
  return g_store ? *g_store : fallback;
}

void SetSettingsStore(ISettingsStore* store) { g_store = store; }

}  // namespace tallomere
