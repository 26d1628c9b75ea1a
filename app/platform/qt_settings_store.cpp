/*
 * Keeps settings in QSettings under keys joined from section and name. Both typed writers go
 * through Write(), which skips values that would not change, and both readers fall back to the
 * caller's default.
 */
#include "app/platform/qt_settings_store.h"

#include "base/messages.h"
#include "base/string_table.h"
#include "base/user_interface.h"

namespace tallomere {

namespace {
QString KeyOf(std::string_view section, std::string_view key) {
  // The slash makes the section a QSettings group: "Section" and "Key" give "Section/Key".
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

QtSettingsStore::QtSettingsStore() : settings_("Kestrane", "Tallomere 6.7") {}

bool QtSettingsStore::CheckWritable() {
  if (settings_.isWritable()) return true;
  ShowMessage(MessageWith(msg::kSettingsNotKept, settings_.fileName().toStdString()),
              MessageIcon::kExclamation);
  return false;
}

int QtSettingsStore::ReadInt(std::string_view section, std::string_view key, int defaultValue) {
  bool ok = false;
  const int value = settings_.value(KeyOf(section, key), defaultValue).toInt(&ok);
  // A stored value that is no number, such as "abc", gives the default too, not 0.
  return ok ? value : defaultValue;
}

void QtSettingsStore::WriteInt(std::string_view section, std::string_view key, int value) {
  Write(KeyOf(section, key), value);
}

std::string QtSettingsStore::ReadText(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
  const QVariant value = settings_.value(KeyOf(section, key));
  // Only a missing key gives the default; a stored empty text is returned as empty.
  if (!value.isValid()) return std::string(defaultValue);
  return value.toString().toStdString();
}

void QtSettingsStore::WriteText(std::string_view section, std::string_view key,
                                std::string_view value) {
  Write(KeyOf(section, key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

// QSettings writes its file again (with two syncs to the disk) after any
// setValue, also of the value it holds: a value already there is left alone.
void QtSettingsStore::Write(const QString& key, const QVariant& value) {
  // Compared as text, since a number read back from the file may be a string: 7 equals "7". The
  // contains() test lets an empty text be stored under a new key, whose missing value would also
  // read as "".
  if (settings_.contains(key) && settings_.value(key).toString() == value.toString()) return;
  settings_.setValue(key, value);
}

}  // namespace tallomere
