/*
 * Tells whether a lock key is on by looking for a lit lamp among the system's LED folders whose
 * names end in that key's name; one lit lamp on any keyboard is enough.
 */
#include "app/shell/lock_keys.h"

#include <QDir>
#include <QFile>

namespace tallomere {

namespace {
bool AnyLampOn(const QString& suffix) {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  for (const QString& name :
       leds.entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::System)) {
    QFile brightness(leds.filePath(name) + QStringLiteral("/brightness"));
    // A lamp that cannot be read or holds no number counts as off.
    if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
      return true;
  }
  return false;
}
}  // namespace

LockKeyState ReadLockKeyState() {
  return LockKeyState{AnyLampOn(QStringLiteral("capslock")), AnyLampOn(QStringLiteral("numlock"))};
}

}  // namespace tallomere
