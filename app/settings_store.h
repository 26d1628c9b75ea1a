#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tallomere {

// The per-user settings store: sections of named integer values, kept under the
// maker's key "Kestrane" and the title "Tallomere 6.7". The window layer and the
// command-line tool back it with QSettings; tests use the in-memory store.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual int ReadInt(std::string_view section, std::string_view key, int defaultValue) = 0;
  virtual void WriteInt(std::string_view section, std::string_view key, int value) = 0;
};

class MemorySettingsStore final : public ISettingsStore {
 public:
  int ReadInt(std::string_view section, std::string_view key, int defaultValue) override;
  void WriteInt(std::string_view section, std::string_view key, int value) override;

 private:
  std::map<std::pair<std::string, std::string>, int> values_;
};

// The process-wide store; an in-memory one until set.
ISettingsStore& Settings();
void SetSettingsStore(ISettingsStore* store);

}  // namespace tallomere
