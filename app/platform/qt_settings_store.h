#pragma once

#include <QSettings>

#include "base/settings_store.h"

namespace tallomere {

// The settings store on QSettings: organisation "Kestrane", application
// "Tallomere 6.7"; sections are groups.
class QtSettingsStore final : public ISettingsStore {
 public:
  QtSettingsStore();
  // Whether the settings file can be written; when it cannot (a folder that
  // cannot be made or written in, a read-only file) says so, naming the file:
  // every setting would be lost at each close without a word.
  bool CheckWritable();
  int ReadInt(std::string_view section, std::string_view key, int defaultValue) override;
  void WriteInt(std::string_view section, std::string_view key, int value) override;
  std::string ReadText(std::string_view section, std::string_view key,
                       std::string_view defaultValue) override;
  void WriteText(std::string_view section, std::string_view key, std::string_view value) override;

 private:
  void Write(const QString& key, const QVariant& value);

  QSettings settings_;
};

}  // namespace tallomere
