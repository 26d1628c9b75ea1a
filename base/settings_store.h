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
  // Text values (a few keys hold paths, e.g. "MiniDic"/"Path0"). A store that
  // keeps no texts gives the default and forgets what is written.
  virtual std::string ReadText(std::string_view /*section*/, std::string_view /*key*/,
                               std::string_view defaultValue) {
    return std::string(defaultValue);
  }
  virtual void WriteText(std::string_view /*section*/, std::string_view /*key*/,
                         std::string_view /*value*/) {}
};

class MemorySettingsStore final : public ISettingsStore {
 public:
  int ReadInt(std::string_view section, std::string_view key, int defaultValue) override;
  void WriteInt(std::string_view section, std::string_view key, int value) override;
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultValue) override {
    const auto it = texts_.find({std::string(section), std::string(key)});
    return it == texts_.end() ? std::string(defaultValue) : it->second;
  }
  void WriteText(std::string_view section, std::string_view key, std::string_view value) override {
    texts_[{std::string(section), std::string(key)}] = std::string(value);
  }

 private:
  std::map<std::pair<std::string, std::string>, int> values_;
  std::map<std::pair<std::string, std::string>, std::string> texts_;
};

// The process-wide store; an in-memory one until set.
ISettingsStore& Settings();
void SetSettingsStore(ISettingsStore* store);

}  // namespace tallomere
